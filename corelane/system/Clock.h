#pragma once

// The wall clock, and times as text. Times are seconds since 1970; texts are in local time.

#include "corelane/Export.h"

#include <cstdint>
#include <ctime>

/// Milliseconds since 1970, and the low 32 bits of them. Both jump when the clock is set.
CORELANE_API std::int64_t TickCountB();
CORELANE_API int TickCount();

/// The room that each of the following needs in `out`, terminator included.
inline constexpr int kTimeTextCapacity = 20;

/// Write "2024-03-05 14:07:09" and return `out`. It is left empty for a time that has no such text.
CORELANE_API char* GetCurrTimeString(char* out);
CORELANE_API wchar_t* GetCurrTimeStringW(wchar_t* out);
CORELANE_API char* GetTimeString(char* out, std::int64_t time);
CORELANE_API wchar_t* GetTimeString(wchar_t* out, std::int64_t time);
CORELANE_API char* GetTimeString(char* out, const std::tm* time);

/// The same for the date alone.
CORELANE_API char* GetDateString(char* out, std::int64_t time);

/// The seconds by which local standard time is ahead of UTC, as they were at the first call.
CORELANE_API int TimeZoneDiff();

/// Takes the first six numbers of the text for year, month, day, hour, minute and second; missing ones are 0. "AM"
/// or "PM" anywhere makes it a twelve-hour time. It is read as standard time even in summer. -1 when an int cannot
/// hold the result.
CORELANE_API int String2Time(const char* text);

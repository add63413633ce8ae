#pragma once

// The host's log file; the libraries never write to it. Each call opens the file, appends and closes it, without a
// lock, and does nothing when the file cannot be opened.

#include "corelane/Export.h"

/// A ".log" file beside the executable, named after the application (`SetAppName`) or else after the executable.
/// The first use of the log fixes it.
CORELANE_API const wchar_t* GetLogFile();

/// Format by the Windows rules ("%s" is wide), at any length. The file holds narrow text in the C run-time's locale,
/// with "?" for a character that this lacks.
CORELANE_API void BxLog(const wchar_t* format, ...);
CORELANE_API void BxLogLine(const wchar_t* format, ...);

/// The same behind the local time, as in "[2024-03-05 14:07:09] ".
CORELANE_API void BxTLog(const wchar_t* format, ...);
CORELANE_API void BxTLogLine(const wchar_t* format, ...);

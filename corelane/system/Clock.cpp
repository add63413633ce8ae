#include "corelane/system/Clock.h"

#include "corelane/strings/CStrings.h"
#include "corelane/strings/TextAlgorithms.h"

#include <charconv>
#include <chrono>
#include <utility>

namespace
{
constexpr char kTimeFormat[] = "%Y-%m-%d %H:%M:%S";
constexpr char kDateFormat[] = "%Y-%m-%d";
constexpr int kFirstYear = 1900;
constexpr int kNoon = 12;

char* WriteTime(char* out, const char* format, const std::tm* time)
{
    if (!time || std::strftime(out, kTimeTextCapacity, format, time) == 0)
        *out = 0;
    return out;
}

char* WriteLocalTime(char* out, const char* format, __time64_t time)
{
    return WriteTime(out, format, _localtime64(&time));
}

struct CivilTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// -1 outside the range of the C run-time.
std::int64_t FromStandardTime(const CivilTime& time)
{
    std::tm fields{};
    fields.tm_year = time.year - kFirstYear;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    return _mktime64(&fields);
}

/// Nothing when a number is too large for its field.
std::optional<CivilTime> ScanTime(std::string_view text)
{
    CivilTime time;
    for (int* field : {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second})
    {
        const std::size_t start = text.find_first_of("0123456789");
        if (start == text.npos)
            break;
        const auto [rest, error] = std::from_chars(text.data() + start, text.data() + text.size(), *field);
        if (error != std::errc())
            return std::nullopt;
        text.remove_prefix(rest - text.data());
    }
    return time;
}

int HourOfDay(int hour, std::string_view text)
{
    if (text.find("PM") != text.npos)
        return hour < kNoon ? hour + kNoon : hour;
    return hour == kNoon && text.find("AM") != text.npos ? 0 : hour;
}
} // namespace

std::int64_t TickCountB()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int TickCount()
{
    return static_cast<int>(TickCountB());
}

char* GetCurrTimeString(char* out)
{
    return GetTimeString(out, _time64(nullptr));
}

wchar_t* GetCurrTimeStringW(wchar_t* out)
{
    return GetTimeString(out, _time64(nullptr));
}

char* GetTimeString(char* out, std::int64_t time)
{
    return WriteLocalTime(out, kTimeFormat, time);
}

wchar_t* GetTimeString(wchar_t* out, std::int64_t time)
{
    char text[kTimeTextCapacity];
    return AnsiToWide(GetTimeString(text, time), out, kTimeTextCapacity);
}

char* GetTimeString(char* out, const std::tm* time)
{
    return WriteTime(out, kTimeFormat, time);
}

char* GetDateString(char* out, std::int64_t time)
{
    return WriteLocalTime(out, kDateFormat, time);
}

int TimeZoneDiff()
{
    // East of Greenwich the first local midnight of 1970 lies before the epoch, so the second one serves.
    constexpr int kSecondsPerDay = 86400;
    static const int offset = kSecondsPerDay - static_cast<int>(FromStandardTime({.year = 1970, .month = 1, .day = 2}));
    return offset;
}

int String2Time(const char* text)
{
    std::optional<CivilTime> time = ScanTime(strings::View(text));
    if (!time)
        return -1;
    time->hour = HourOfDay(time->hour, strings::View(text));
    const std::int64_t seconds = FromStandardTime(*time);
    return std::in_range<int>(seconds) ? static_cast<int>(seconds) : -1;
}

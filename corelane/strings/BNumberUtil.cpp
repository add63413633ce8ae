/*
 * Turns wide texts into numbers and offers small arithmetic helpers, all without state apart from
 * constant tables. The parsers rest on the C run-time, which reads as far as the text makes sense
 * and gives 0 when nothing does. The checks made beforehand decide when the caller's fallback is
 * used instead.
 */
#include "corelane/strings/BNumberUtil.h"

#include "corelane/geometry/Rounding.h"
#include "corelane/strings/TextAlgorithms.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <span>

namespace
{
// These differ from the nearest doubles in their last digits; keep them, or results change.
constexpr double kRadiansPerDegree = 0.01745329251994278;
constexpr double kDegreesPerRadian = 57.2957795130822;

// The polynomial in its bit-reversed form, which is why the register shifts right.
constexpr unsigned kCrcPolynomial = 0xEDB88320;
// Computed at compile time, one entry for each value of a byte. For 0x80, seven shifts bring the
// bit down to 1 and the eighth applies the polynomial, so the entry is 0xEDB88320.
constexpr auto kCrcTable = [] {
    std::array<unsigned, 256> table;
    for (unsigned byte = 0; byte < table.size(); ++byte)
    {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? kCrcPolynomial : 0);
        table[byte] = crc;
    }
    return table;
}();

bool StartsWithOneOf(const wchar_t* text, std::wstring_view units)
{
    // An empty text gives false: its first unit is the terminator, which the view over the literal
    // does not include.
    return text && units.find(*text) != units.npos;
}

template <typename Number>
Number Limit(Number value, Number low, Number high)
{
    // `std::clamp` would be undefined for crossed limits. Here low 10 and high 1 turn 5 into 10
    // and 20 into 1. A NaN fails both tests and is returned.
    if (value < low)
        return low;
    return value > high ? high : value;
}

template <typename Real>
bool WithinEpsilon(Real a, Real b)
{
    // The tolerance is absolute. Doubles between 1 and 2 may be neighbours and still pass; among
    // those from 2 upwards the gaps are wider than epsilon, so only equal values do.
    return std::abs(static_cast<double>(a) - static_cast<double>(b)) <= std::numeric_limits<Real>::epsilon();
}
} // namespace

int BNumberUtil::ToInt(const wchar_t* text)
{
    return text ? _wtoi(text) : 0;
}

int BNumberUtil::ToInt(const wchar_t* text, int fallback)
{
    // "12px" gives 12, while "-5" and " 5" give the fallback.
    return StartsWithOneOf(text, L"0123456789") ? ToInt(text) : fallback;
}

int BNumberUtil::ToIntBase(const wchar_t* text, int base, int fallback)
{
    // Only base 16 has its first unit checked: "xyz" gives the fallback there, but 0 in base 10.
    if (strings::IsEmpty(text) || (base == 16 && !StartsWithOneOf(text, L"0123456789ABCDEFabcdef")))
        return fallback;
    return std::wcstol(text, nullptr, base);
}

unsigned BNumberUtil::ToUInt(const wchar_t* text, unsigned fallback)
{
    return strings::IsEmpty(text) ? fallback : std::wcstoul(text, nullptr, 10);
}

double BNumberUtil::ToDouble(const wchar_t* text, double fallback)
{
    return strings::IsEmpty(text) ? fallback : std::wcstod(text, nullptr);
}

bool BNumberUtil::ToBoolean(const wchar_t* text, bool fallback)
{
    // Any other non-empty text is false and does not bring in the fallback.
    return strings::IsEmpty(text) ? fallback : StartsWithOneOf(text, L"YyTt1");
}

int BNumberUtil::LimitI(int value, int low, int high)
{
    return Limit(value, low, high);
}

long BNumberUtil::LimitL(long value, long low, long high)
{
    return Limit(value, low, high);
}

double BNumberUtil::LimitF(double value, double low, double high)
{
    return Limit(value, low, high);
}

int BNumberUtil::RoundToInt(double value)
{
    // The `::` selects the free function; without it the method would call itself without end.
    return ::RoundToInt(value);
}

int BNumberUtil::GetMinEven(int value)
{
    // Clearing the lowest bit rounds down for negative numbers too: 7 gives 6 and -3 gives -4.
    return value & ~1;
}

bool BNumberUtil::Equals(float a, float b)
{
    return WithinEpsilon(a, b);
}

bool BNumberUtil::Equals(double a, double b)
{
    return WithinEpsilon(a, b);
}

double BNumberUtil::Sin(double degrees)
{
    return std::sin(Deg2Rad(degrees));
}

double BNumberUtil::Cos(double degrees)
{
    return std::cos(Deg2Rad(degrees));
}

double BNumberUtil::Deg2Rad(double degrees)
{
    return degrees * kRadiansPerDegree;
}

float BNumberUtil::Deg2Rad(float degrees)
{
    return degrees * static_cast<float>(kRadiansPerDegree);
}

double BNumberUtil::Rad2Deg(double radians)
{
    return radians * kDegreesPerRadian;
}

float BNumberUtil::Rad2Deg(float radians)
{
    return radians * static_cast<float>(kDegreesPerRadian);
}

bool BNumberUtil::IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int BNumberUtil::GetMonthDays(int year, int month)
{
    static constexpr std::array kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > std::ssize(kDays))
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

unsigned BNumberUtil::CalcCrc32(const void* data, int length)
{
    unsigned crc = 0;
    if (data && length > 0)
    {
        for (const unsigned char byte : std::span(static_cast<const unsigned char*>(data), length))
            crc = (crc >> 8) ^ kCrcTable[(crc ^ byte) & 0xFF];
    }
    return ~crc;
}

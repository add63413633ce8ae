#pragma once

#include "corelane/Export.h"

/// Small helpers for parsing, comparing and converting numbers.
class CORELANE_API BNumberUtil
{
public:
    /// 0 for a text without digits.
    static int ToInt(const wchar_t* text);
    /// The fallback unless the text starts with a digit, so also for a negative number.
    static int ToInt(const wchar_t* text, int fallback);
    /// The fallback for an empty text, and in base 16 for one that does not start with a hexadecimal digit.
    static int ToIntBase(const wchar_t* text, int base, int fallback);
    /// The fallback for an empty text only.
    static unsigned ToUInt(const wchar_t* text, unsigned fallback);
    static double ToDouble(const wchar_t* text, double fallback);
    /// True when the text starts with one of Y y T t 1; the fallback for an empty text.
    static bool ToBoolean(const wchar_t* text, bool fallback);

    /// Clamp the value, testing `low` first: the limits may be crossed.
    static int LimitI(int value, int low, int high);
    static long LimitL(long value, long low, long high);
    static double LimitF(double value, double low, double high);

    /// Rounds half away from zero. Beyond the range of int it gives the nearest limit, and 0 for NaN.
    static int RoundToInt(double value);
    /// The largest even number that is not above the value.
    static int GetMinEven(int value);

    /// True when the two differ by no more than the epsilon of their type, whatever their magnitude.
    static bool Equals(float a, float b);
    static bool Equals(double a, double b);

    static double Sin(double degrees);
    static double Cos(double degrees);
    static double Deg2Rad(double degrees);
    static float Deg2Rad(float degrees);
    static double Rad2Deg(double radians);
    static float Rad2Deg(float radians);

    static bool IsLeapYear(int year);
    /// 0 for a month outside 1..12.
    static int GetMonthDays(int year, int month);

    /// A CRC-32 whose register starts at 0, so not the checksum of ZIP. No data gives 0xFFFFFFFF.
    static unsigned CalcCrc32(const void* data, int length);
};

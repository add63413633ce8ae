/*
 * Checks the number helpers: parsing with fallbacks, limiting and rounding, comparison, angles,
 * month lengths and a checksum. The cases sit mostly on the edges, such as null text, NaN,
 * reversed limits and values next to a rounding border.
 */
#include "corelane/strings/BNumberUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
TEST(BNumberUtil, ParsesWithFallbacks)
{
    for (const wchar_t* text : {L"x1", L"-1", L" 1", L"", static_cast<const wchar_t*>(nullptr)})
    {
        // Given a fallback, ToInt uses it for text that begins with a sign or a blank. Without
        // one, " -1" is read as -1 further down.
        EXPECT_EQ(BNumberUtil::ToInt(text, 7), 7);
        EXPECT_EQ(BNumberUtil::ToIntBase(text, 16, 7), 7);
    }
    EXPECT_EQ(BNumberUtil::ToInt(L"12abc", 7), 12);
    EXPECT_EQ(BNumberUtil::ToInt(L" -1"), -1);
    EXPECT_EQ(BNumberUtil::ToInt(nullptr), 0);
    EXPECT_EQ(BNumberUtil::ToIntBase(L"fF", 16, 7), 255);
    EXPECT_EQ(BNumberUtil::ToIntBase(L"0x1A", 16, 7), 26);
    EXPECT_EQ(BNumberUtil::ToIntBase(L"-10", 8, 7), -8);
    EXPECT_EQ(BNumberUtil::ToUInt(L"4294967295", 7), UINT_MAX);
    EXPECT_EQ(BNumberUtil::ToUInt(L"", 7), 7u);
    EXPECT_EQ(BNumberUtil::ToDouble(L"x", 7), 0);
    EXPECT_EQ(BNumberUtil::ToDouble(L"", 7), 7);

    for (const wchar_t* text : {L"yes", L"Y", L"1", L"true", L"T"})
        EXPECT_TRUE(BNumberUtil::ToBoolean(text, false));
    // An unknown word means false, even though the fallback is true.
    EXPECT_FALSE(BNumberUtil::ToBoolean(L"on", true));
}

TEST(BNumberUtil, LimitsAndRounds)
{
    // The limits are reversed here, and the lower one, 10, wins.
    EXPECT_EQ(BNumberUtil::LimitI(5, 10, 0), 10);
    EXPECT_EQ(BNumberUtil::LimitL(11, 0, 10), 10);
    EXPECT_EQ(BNumberUtil::LimitF(0.5, 0, 1), 0.5);
    EXPECT_TRUE(std::isnan(BNumberUtil::LimitF(NAN, 0, 1)));

    // The value 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives
    // exactly 1, so rounding by adding and cutting off would return 1 in place of 0.
    const std::pair<double, int> roundings[] = {{2.5, 3},
                                                {-2.5, -3},
                                                {-2.4, -2},
                                                {0.49999999999999994, 0},
                                                {-0.49999999999999994, 0},
                                                {1e30, INT_MAX},
                                                {2147483647.5, INT_MAX},
                                                {-2147483648.5, INT_MIN},
                                                {NAN, 0}};
    for (const auto& [value, rounded] : roundings)
        EXPECT_EQ(BNumberUtil::RoundToInt(value), rounded);
    EXPECT_EQ(BNumberUtil::GetMinEven(-3), -4);
    EXPECT_EQ(BNumberUtil::GetMinEven(4), 4);
}

TEST(BNumberUtil, EqualsWithinOneEpsilon)
{
    // 0x1p-52 is the epsilon of double and still counts as equal; twice that does not. The float
    // overload does the same with 0x1p-23.
    EXPECT_TRUE(BNumberUtil::Equals(1.0, 1.0 + 0x1p-52));
    EXPECT_FALSE(BNumberUtil::Equals(1.0, 1.0 + 0x1p-51));
    EXPECT_TRUE(BNumberUtil::Equals(1.0f + 0x1p-23f, 1.0f));
    EXPECT_FALSE(BNumberUtil::Equals(1.0f + 0x1p-22f, 1.0f));
}

TEST(BNumberUtil, AnglesUseTheEstablishedFactors)
{
    // These are exact comparisons, so a factor computed as pi / 180, about 0.0174532925199433,
    // would fail.
    EXPECT_EQ(BNumberUtil::Deg2Rad(1.0), 0.01745329251994278);
    EXPECT_EQ(BNumberUtil::Rad2Deg(1.0), 57.2957795130822);
    EXPECT_EQ(BNumberUtil::Deg2Rad(1.0f), 0.01745329238474369);
    EXPECT_EQ(BNumberUtil::Rad2Deg(1.0f), 57.295780181884766);
    EXPECT_NEAR(BNumberUtil::Sin(30), 0.5, 1e-12);
    EXPECT_NEAR(BNumberUtil::Cos(60), 0.5, 1e-12);
}

TEST(BNumberUtil, MonthsAddUpToTheYear)
{
    // 1900 is divisible by 100 but not by 400 and has 365 days; 2000 is divisible by 400 and has
    // 366.
    for (const auto& [year, expected] : {std::pair{1900, 365}, {2000, 366}, {2023, 365}, {2024, 366}})
    {
        int days = 0;
        // Months 0 and 13 do not exist and must add nothing to the sum.
        for (int month = 0; month <= 13; ++month)
            days += BNumberUtil::GetMonthDays(year, month);
        EXPECT_EQ(days, expected) << year;
    }
    EXPECT_EQ(BNumberUtil::GetMonthDays(2024, 2), 29);
}

TEST(BNumberUtil, CrcStartsFromZero)
{
    // The usual CRC-32 starts from all ones and gives 0x352441C2 for "abc", so the two are not
    // interchangeable. A negative length or null data gives 0xFFFFFFFF.
    EXPECT_EQ(BNumberUtil::CalcCrc32("abc", 3), 0x359A672Fu);
    EXPECT_EQ(BNumberUtil::CalcCrc32("abc", -1), 0xFFFFFFFFu);
    EXPECT_EQ(BNumberUtil::CalcCrc32(nullptr, 3), 0xFFFFFFFFu);
}
} // namespace

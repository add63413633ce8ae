#include "corelane/system/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
/// Five hours behind UTC, and four in summer.
class ClockTest : public testing::Test
{
protected:
    ClockTest() { SetZone("EST5EDT"); }
    ~ClockTest() override { SetZone(m_previous.c_str()); }

    static void SetZone(const char* zone)
    {
        _putenv_s("TZ", zone);
        _tzset();
    }

    static constexpr int kAfternoon = 1709665629; // 2024-03-05 19:07:09 UTC
    static constexpr int kMidnight = 1709614800;  // 2024-03-05 05:00:00 UTC
    static constexpr int kHour = 3600;

    const std::string m_previous = std::getenv("TZ") ? std::getenv("TZ") : "";
    char m_text[kTimeTextCapacity];
    wchar_t m_wide[kTimeTextCapacity];
};

TEST_F(ClockTest, WritesLocalTime)
{
    EXPECT_STREQ(GetTimeString(m_text, kAfternoon), "2024-03-05 14:07:09");
    EXPECT_STREQ(GetTimeString(m_wide, kAfternoon), L"2024-03-05 14:07:09");
    EXPECT_STREQ(GetTimeString(m_text, 4102462800), "2100-01-01 00:00:00");
    EXPECT_STREQ(GetDateString(m_text, kMidnight - 1), "2024-03-04");

    std::tm time{};
    time.tm_year = 99;
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 23;
    EXPECT_STREQ(GetTimeString(m_text, &time), "1999-12-31 23:00:00");
    time.tm_year = 1'000'000;
    EXPECT_STREQ(GetTimeString(m_text, &time), "");
}

TEST_F(ClockTest, WritesNothingForATimeOutOfRange)
{
    for (const std::int64_t time : {std::int64_t{-1'000'000}, INT64_MAX})
    {
        m_text[0] = m_wide[0] = 'x';
        EXPECT_STREQ(GetTimeString(m_text, time), "");
        EXPECT_STREQ(GetTimeString(m_wide, time), L"");
    }
}

TEST_F(ClockTest, TellsThePresent)
{
    const std::int64_t before = _time64(nullptr);
    const std::int64_t ticks = TickCountB();
    const unsigned sinceThen = static_cast<unsigned>(TickCount()) - static_cast<unsigned>(ticks);
    const std::string now = GetCurrTimeString(m_text);
    const std::wstring wideNow = GetCurrTimeStringW(m_wide);
    const std::int64_t after = _time64(nullptr);

    // The run-time's clock may be coarser, and lag behind.
    EXPECT_GE(ticks / 1000, before - 1);
    EXPECT_LE(ticks / 1000, after + 1);
    EXPECT_LE(sinceThen, (after - before + 2) * 1000);
    EXPECT_GE(now, GetTimeString(m_text, before));
    EXPECT_LE(now, GetTimeString(m_text, after));
    EXPECT_GE(wideNow, GetTimeString(m_wide, before));
    EXPECT_LE(wideNow, GetTimeString(m_wide, after));
}

TEST_F(ClockTest, KeepsTheFirstZoneOffset)
{
    SetZone("CST-8");
    EXPECT_EQ(TimeZoneDiff(), 8 * kHour);
    SetZone("EST5");
    EXPECT_EQ(TimeZoneDiff(), 8 * kHour);
}

TEST_F(ClockTest, ReadsTimes)
{
    const std::pair<const char*, int> cases[] = {
        {"2024-03-05 14:07:09", kAfternoon},
        {"on 2024.3.5, at 14h07m09s.999", kAfternoon},
        {"2024-03-05 02:07:09 PM", kAfternoon},
        {"2024-03-05 14:07:09 PM", kAfternoon},
        {"2024/3/5", kMidnight},
        {"2024/3/5 12:30 AM", kMidnight + kHour / 2},
        {"2024/3/5 11:00 AM", kMidnight + 11 * kHour},
        {"2024/3/5 12:00 PM", kMidnight + 12 * kHour},
        {"2024/3/5 12:00", kMidnight + 12 * kHour},
        {"2024-07-01", 1719810000}, // 05:00 UTC, as in winter
        {"2040-01-01", -1},
        {"1960-01-01", -1},
        {"2024-03-2000000000", -1},
        {"2147483647-2147483647-1", -1},
        {"2024-03-99999999999", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(String2Time(text), time) << text;
}
} // namespace

#include "corelane/strings/BStringBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct OpenBuffer : BStringBuffer
{
    using BStringBuffer::BStringBuffer;
    using BStringBuffer::m_capacity;
};

TEST(BStringBuffer, GrowsInStepsAndThenDoubles)
{
    const struct
    {
        int capacity, appended, grown;
    } cases[] = {{10, 8, 10}, {10, 9, 1034}, {-5, 1023, 1024}, {0, 1024, 2048}, {10, 2047, 2058}, {2048, 3000, 6000}};
    for (const auto& c : cases)
    {
        OpenBuffer buffer(c.capacity);
        buffer.Append(L'x', c.appended);
        EXPECT_EQ(buffer.m_capacity, c.grown);
        EXPECT_EQ(buffer.GetString(), std::wstring(c.appended, L'x'));
    }
}

TEST(BStringBuffer, AppendsEveryKindOfValue)
{
    BStringBuffer wide;
    wide.Append("\x80");
    wide.Append(L'\0');
    wide.Append(L'x', -1);
    wide.Append(-7);
    wide.AppendLine();
    wide.Append(2.5);
    wide.Append(0.5f, L" %.1f");
    wide.AppendFormat(L" %s%S", L"w", "n");
    wide.AppendSubString(L"abc", 9, 2);
    wide.AppendUnicode(0x1F600);
    const std::wstring expected = L"\x20AC-7\r\n2.500000 0.5 wnc\xD83D\xDE00";
    EXPECT_EQ(wide.GetString(), expected);
    EXPECT_EQ(wide.GetLength(), std::ssize(expected));

    BAnsiStrBuffer narrow("a");
    narrow.Append(L"\x20AC");
    narrow.AppendLine("b");
    EXPECT_STREQ(narrow, "a\x80\x62\r\n");

    narrow.Clear();
    narrow.AppendFormat("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(narrow.GetLength(), 4095);
}

TEST(BStringBuffer, AppendsItselfWhileGrowing)
{
    BAnsiStrBuffer buffer("x");
    for (int i = 0; i < 14; ++i)
        buffer.Append(buffer.GetString());
    EXPECT_EQ(buffer.GetString(), std::string(1 << 14, 'x'));
}

TEST(BStringBuffer, CopiesDeeplyAndClears)
{
    EXPECT_EQ(BStringBuffer(L"").GetString(), nullptr);

    OpenBuffer buffer(10);
    buffer.Append(L"abc");
    const OpenBuffer copy = buffer;
    buffer.Clear();
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(buffer.m_capacity, 10);

    buffer.ClearToZero();
    buffer.Append(L"");
    EXPECT_EQ(buffer.GetString(), nullptr);

    buffer = copy;
    buffer.Append(L'd');
    EXPECT_STREQ(buffer, L"abcd");
    EXPECT_STREQ(copy, L"abc");
    EXPECT_EQ(buffer.m_capacity, 10);
}
} // namespace

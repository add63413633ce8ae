#include "corelane/system/SystemError.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{
TEST(SystemError, GivesOneTrimmedLine)
{
    // The text of this error holds an insert, "%1", for which there is no argument.
    SetLastError(ERROR_BAD_EXE_FORMAT);
    const BString text = BxGetLastError();
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GT(text[text.Length() - 1], L' ');

    BString info;
    SetLastError(ERROR_SUCCESS);
    EXPECT_STREQ(BxGetLastErrInfo(info, ERROR_BAD_EXE_FORMAT), L"errno: 0x000000C1, error: " + text);
}

TEST(SystemError, AnUnknownErrorHasNoTextAndStaysTheLastOne)
{
    constexpr int kUnknown = 0x2000ABCD;
    BString info;
    SetLastError(kUnknown);
    const BString text = BxGetLastError();
    BxGetLastErrInfo(info, 0);
    EXPECT_EQ(BxGetLastErrNo(), kUnknown);
    EXPECT_EQ(text.GetString(), nullptr);
    EXPECT_STREQ(info, L"errno: 0x2000ABCD, error: ");
}
} // namespace

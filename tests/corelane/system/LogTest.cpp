#include "corelane/system/Log.h"

#include "tests/corelane/system/Concurrency.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

namespace
{
class LogTest : public testing::Test
{
protected:
    LogTest() { DeleteFileW(GetLogFile()); }
    ~LogTest() override { DeleteFileW(GetLogFile()); }
};

TEST_F(LogTest, AppendsWithAndWithoutTimeAndLineEnd)
{
    BxLog(L"%s and %S, ", L"wide", "narrow");
    BxLogLine(L"100%%");
    BxTLog(L"begun; ");
    BxTLogLine(L"done %d", 5);

    const std::string stamp = R"(\[\d\d\d\d-\d\d-\d\d \d\d:\d\d:\d\d\] )";
    EXPECT_THAT(FileText(GetLogFile()),
                testing::MatchesRegex("wide and narrow, 100%\r\n" + stamp + "begun; " + stamp + "done 5\r\n"));
}

TEST_F(LogTest, LosesNothingOfALongOrForeignText)
{
    BxLogLine(L"\u00E4\u6F22%s!", std::wstring(40'000, L'x').c_str());
    EXPECT_EQ(FileText(GetLogFile()), "\xE4?" + std::string(40'000, 'x') + "!\r\n");
}

TEST_F(LogTest, SkipsAFileThatCannotBeOpened)
{
    {
        const UniqueHandle exclusive(CreateFileW(GetLogFile(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        BxLog(L"lost");
    }
    BxLog(L"kept");
    EXPECT_EQ(FileText(GetLogFile()), "kept");
}

TEST(LogFileTest, IsNamedOnceAfterTheApplicationOrElseTheProgram)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Conv", L"Conv.log"}, {L"\"\"", L"Companion.log"}, {L"", L"Companion.log"}};
    for (const auto& [appName, file] : cases)
    {
        const std::wstring path = BesideTests(file);
        DeleteFileW(path.c_str());
        ASSERT_EQ(RunCompanion(L"log " + appName), 0u);
        EXPECT_EQ(FileText(path), "first\r\nsecond\r\n");
        DeleteFileW(path.c_str());
    }
}
} // namespace

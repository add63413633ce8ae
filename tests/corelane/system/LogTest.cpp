#include "corelane/system/Log.h"

#include "tests/corelane/system/Concurrency.h"
#include "tests/support/Files.h"
#include "tests/support/LinuxShell.h"

#include <gmock/gmock.h>

#include <filesystem>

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

TEST(LogFileTest, LiesBesideAProgramInADeepFolder)
{
    const ScratchFolder folder;
    const std::wstring deep = folder / folder.MakeDeepFolder(600) + L'\\';
    for (const auto& entry : std::filesystem::directory_iterator(BesideTests(L"")))
    {
        // The program, and the libraries that it needs.
        const std::wstring name = entry.path().filename();
        const bool needed = name == L"Companion.exe" || name == L"Corelane.dll" ||
                            (name.starts_with(L"lib") && name.ends_with(L".dll"));
        if (needed)
        {
            ASSERT_TRUE(CopyFileW(entry.path().c_str(), (deep + name).c_str(), TRUE)) << entry.path();
        }
    }
    // CreateProcess takes no program of so long a name; Wine's loader does.
    const auto [status, output] =
        RunLinuxCommand(folder, "\"$WINE\" '" + LinuxPath(deep + L"Companion.exe") + "' log Conv");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(FileText(deep + L"Conv.log"), "first\r\nsecond\r\n");
}
} // namespace

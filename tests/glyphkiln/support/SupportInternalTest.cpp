#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"
#include "glyphkiln/support/OutputFile.h"
#include "glyphkiln/support/TempFile.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

TEST(ByteReader, ReadsZerosPastTheEndAndRemembers)
{
    const Bytes bytes{0xFF, 0xFE, 0x01, 0x02, 0x03};
    ByteReader in(bytes);
    EXPECT_EQ(in.S16(), -2);
    EXPECT_EQ(in.U16LE(), 0x0201);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.U24(), 0x030000u);
    EXPECT_FALSE(in.Ok());

    in.Seek(3);
    EXPECT_EQ(in.Take(0x1'0000'0001).size(), 2u);
    EXPECT_FALSE(in.Ok());
}

TEST(OutputFile, ReplacesItsTargetOnlyWhenCommitted)
{
    const ScratchFolder folder;
    const std::wstring path = folder.Write(L"\x0448rift", "old");
    {
        OutputFile abandoned(path.c_str());
        abandoned.Write("half");
        abandoned.Finish();
    }
    EXPECT_EQ(FileText(path), "old");

    WriteFileBytes(path.c_str(), AsBytes("new"));
    EXPECT_EQ(AsText(ReadFileBytes(path.c_str()).value()), "new");
    EXPECT_THAT(folder.Names(), ElementsAre(L"\x0448rift"));
}

TEST(OutputFile, TakesARelativePathFromTheCurrentFolder)
{
    const ScratchFolder folder;
    std::filesystem::create_directory(folder / L"fonts");
    const std::filesystem::path earlier = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    for (const wchar_t* path : {L"bare", L"fonts/below", L"fonts\\..\\beside"})
        EXPECT_NO_THROW(WriteFileBytes(path, AsBytes("new")));
    std::filesystem::current_path(earlier);

    EXPECT_THAT(folder.Names(), ElementsAre(L"bare", L"beside", L"fonts"));
    EXPECT_EQ(FileText(folder / L"fonts\\below"), "new");
}

TEST(OutputFile, ReportsATargetThatCannotBeReplaced)
{
    const ScratchFolder folder;
    const std::wstring path = folder.Write(L"font", "old");
    EXPECT_FALSE(OutputFile((folder / L"missing\\font").c_str()).IsOpen());
    EXPECT_FALSE(OutputFile(folder.Path().c_str()).IsOpen());

    const UniqueHandle reader(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_THAT(FailureOf([&] { WriteFileBytes(path.c_str(), AsBytes("new")); }),
                StartsWith(L"Write the file '" + path + L"' failed: "));
    EXPECT_EQ(FileText(path), "old");
    EXPECT_THAT(folder.Names(), ElementsAre(L"font"));
}

TEST(TempFile, EndsWithItsLastOwner)
{
    {
        TempFile first;
        TempFile second;
        EXPECT_EQ(TemporaryFiles().size(), 2u);
        second = std::move(first);
    }
    EXPECT_THAT(TemporaryFiles(), IsEmpty());
}

TEST(ErrorText, IsCutBetweenCharacters)
{
    const std::wstring message = std::wstring(254, L'x') + L"\xD83D\xDE00 and more";
    std::wstring wide(300, L'#');
    CopyErrorText(wide.data(), message.c_str());
    EXPECT_EQ(wide.c_str(), std::wstring(254, L'x'));

    std::string narrow(300, '#');
    CopyErrorText(narrow.data(), std::wstring(400, L'\xE9').c_str());
    EXPECT_EQ(narrow, std::string(255, '\xE9') + '\0' + std::string(44, '#'));

    // A buffer of another size is filled up to its end, and no further.
    wide.assign(12, L'#');
    CopyErrorText(wide.data(), L"0123456789", 8);
    EXPECT_EQ(wide, std::wstring(L"0123456\0####", 12));
    narrow.assign(6, '#');
    CopyErrorText(narrow.data(), L"\xE9t\xE9 \xE0", 4);
    EXPECT_EQ(narrow, std::string("\xE9t\xE9\0##", 6));
}

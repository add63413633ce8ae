#include "corelane/files/BFile.h"
#include "corelane/files/BDirectory.h"
#include "corelane/files/BPath.h"
#include "corelane/files/FileFunctions.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;
using Names = std::vector<std::wstring>;

/// Puts the current directory back after a test that moves it.
class File : public testing::Test
{
protected:
    ~File() override { fs::current_path(m_start); }

    const fs::path m_start = fs::current_path();
    const ScratchFolder m_folder;
};

TEST_F(File, TellsFilesFromDirectoriesAndMeasuresThem)
{
    const std::wstring file = m_folder.Write(L"\u4E2D.fnt", "a\r\n\x1Az");
    const std::wstring missing = m_folder / L"missing";
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_EQ(BxGetFileSize(file.c_str()), 5);
    EXPECT_FALSE(DirectoryExists(file.c_str()));
    EXPECT_TRUE(DirectoryExists(m_folder.Path().c_str()));

    for (const wchar_t* noFile : {m_folder.Path().c_str(), missing.c_str(), L"", static_cast<const wchar_t*>(nullptr)})
    {
        EXPECT_FALSE(FileExists(noFile));
        EXPECT_EQ(BxGetFileSize(noFile), -1);
    }

    const auto errorOf = [&](auto test) { return test(missing.c_str()) ? NO_ERROR : GetLastError(); };
    EXPECT_EQ(errorOf(BxIsDirectory), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(errorOf(DirectoryExists), DWORD{ERROR_PATH_NOT_FOUND});
}

TEST_F(File, TemporaryFilesAreNewAndEmpty)
{
    const BString first = BxGetTempFileName();
    const BString second = BxGetTempFileName();
    EXPECT_EQ(TemporaryFiles().size(), 2u);
    EXPECT_EQ(BxGetFileSize(first), 0);
    EXPECT_TRUE(BFile::Delete(first, false));
    EXPECT_TRUE(BFile::Delete(second, false));
}

TEST_F(File, CopyOverwritesUnlessToldNotTo)
{
    const std::wstring source = m_folder.Write(L"a", "new");
    const std::wstring target = m_folder.Write(L"b", "old");
    EXPECT_FALSE(BFile::Copy(source.c_str(), target.c_str(), true));
    EXPECT_FALSE(BFile::Copy((m_folder / L"missing").c_str(), target.c_str(), false));
    EXPECT_FALSE(BFile::Copy(L"", L"", false));
    EXPECT_EQ(FileText(target), "old");

    EXPECT_TRUE(BFile::Copy(source.c_str(), (m_folder / L"A").c_str(), true));
    EXPECT_TRUE(BFile::Copy(source.c_str(), target.c_str(), false));
    EXPECT_EQ(FileText(target), "new");
}

TEST_F(File, BackupReplacesTheExtension)
{
    m_folder.Write(L"font.v2.bak", "older");
    EXPECT_TRUE(BFile::Backup(m_folder.Write(L"font.v2.afp", "font").c_str(), L".bak", true));
    EXPECT_EQ(FileText(m_folder / L"font.v2.bak"), "font");

    const std::wstring empty = m_folder.Write(L"empty", "");
    EXPECT_FALSE(BFile::Backup(empty.c_str(), L".no", true));
    EXPECT_TRUE(BFile::Backup(empty.c_str(), L".bak", false));
    EXPECT_FALSE(BFile::Backup((m_folder / L"missing.afp").c_str(), L".bak", false));

    fs::current_path(m_folder.Path());
    EXPECT_TRUE(BFile::Backup(L"font.v2.BAK", L".bak", false));
    EXPECT_EQ(FileText(m_folder / L"font.v2.bak"), "font");
    EXPECT_EQ(m_folder.Names(), (Names{L"empty", L"empty.bak", L"font.v2.afp", L"font.v2.bak"}));
}

TEST_F(File, DeleteTakesOnlyFiles)
{
    for (const bool toRecycleBin : {false, true})
    {
        m_folder.Write(L"font", "x");
        const std::wstring path = m_folder.Path() + L"/font";
        EXPECT_FALSE(BFile::Delete(m_folder.Path().c_str(), toRecycleBin));
        EXPECT_TRUE(BFile::Delete(path.c_str(), toRecycleBin));
        EXPECT_FALSE(BFile::Delete(path.c_str(), toRecycleBin));
        EXPECT_EQ(m_folder.Names(), Names{});
    }
}

TEST_F(File, FindFirstFileGivesUpAtADirectory)
{
    const std::wstring font = m_folder.Write(L"a.fnt", "");
    fs::create_directory(m_folder / L"b.dir");

    wchar_t out[2 * MAX_PATH];
    for (const wchar_t* pattern : {L"*.dir", L"*.none"})
    {
        EXPECT_TRUE(BxFindFirstFile(m_folder.Path().c_str(), L"*.fnt", out));
        EXPECT_EQ(out, font);
        EXPECT_FALSE(BxFindFirstFile(m_folder.Path().c_str(), pattern, out));
        EXPECT_STREQ(out, L"");
    }
}

TEST_F(File, LocatesModules)
{
    const HMODULE library = GetModuleHandleW(L"Corelane.dll");
    EXPECT_EQ(BPath::GetFileName(BFile::GetAppFile(library)).CompareNoCase(L"Corelane.dll"), 0);
    EXPECT_STREQ(BPath::GetFileExtent(BFile::GetAppFile(nullptr)), L".exe");

    fs::current_path(m_folder.Path());
    RestoreAppDirectory(nullptr);
    EXPECT_STREQ(fs::current_path().c_str(), BDirectory::GetAppDirectory(nullptr));
    EXPECT_TRUE(FileExists(L"Corelane.dll"));
}

} // namespace

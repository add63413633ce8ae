#include "corelane/files/BDirectory.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/LinuxShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{

using Names = std::vector<std::wstring>;

Names Sorted(const BStrArray& list)
{
    Names names;
    for (const BString& name : list)
        names.emplace_back(name.View());
    std::ranges::sort(names);
    return names;
}

class Directory : public testing::Test
{
protected:
    Directory()
    {
        std::filesystem::create_directories(m_folder / L"tree\\sub\\empty");
        m_folder.Write(L"tree\\a.fnt", "a");
        m_folder.Write(L"tree\\ plain", "b");
        m_folder.Write(L"tree\\sub\\c.fnt", "c");
    }

    BString At(std::wstring_view name) const { return (m_folder / name).c_str(); }

    const ScratchFolder m_folder;
};

TEST_F(Directory, CreateMakesMissingParents)
{
    for (const wchar_t* name : {L"new\\a\\b", L"mixed/a\\b/c", L"trailing\\", L"tree"})
    {
        EXPECT_TRUE(BDirectory::Create(At(name))) << name;
        EXPECT_TRUE(BxIsDirectory(At(name))) << name;
    }
    for (const BString& path : {At(L"tree\\a.fnt"), At(L"tree\\a.fnt\\x"), BString(L"\\no-drive\\x"), BString(L"."),
                                BString(L".."), BString()})
        EXPECT_FALSE(BDirectory::Create(path)) << path.cx_str();
}

TEST_F(Directory, ListingsAppendAndCountWhatTheyAdd)
{
    BStrArray paths;
    EXPECT_EQ(BDirectory::GetFiles(At(L"tree"), L"*.fnt", paths), 1);
    EXPECT_EQ(BDirectory::GetDirs(At(L"tree"), paths), 1);
    EXPECT_EQ(BDirectory::GetFiles(At(L"tree"), L"*.none", paths), 0);
    EXPECT_EQ(BDirectory::GetFiles(At(L"missing"), L"*", paths), 0);
    EXPECT_EQ(BDirectory::GetDirs(nullptr, paths), 0);
    EXPECT_EQ(Sorted(paths), (Names{m_folder / L"tree\\a.fnt", m_folder / L"tree\\sub"}));

    BStrArray names;
    EXPECT_EQ(BDirectory::GetRelativeFiles(At(L"tree"), L"*.*", names), 2);
    EXPECT_EQ(BDirectory::GetRelativeDirs(At(L"tree/sub"), names), 1);
    EXPECT_EQ(Sorted(names), (Names{L" plain", L"a.fnt", L"empty"}));
}

TEST_F(Directory, CopyCreatesOrOverwritesTheTarget)
{
    // The target's name starts with the source's, yet it does not lie inside.
    ASSERT_TRUE(BDirectory::Copy(At(L"tree"), At(L"tree2\\deep")));
    m_folder.Write(L"tree\\sub\\c.fnt", "changed");
    ASSERT_TRUE(BDirectory::Copy(At(L"tree"), At(L"tree2\\deep")));

    EXPECT_EQ(FileText(m_folder / L"tree2\\deep\\ plain"), "b");
    EXPECT_EQ(FileText(m_folder / L"tree2\\deep\\sub\\c.fnt"), "changed");
    EXPECT_TRUE(BxIsDirectory(At(L"tree2\\deep\\sub\\empty")));
    EXPECT_FALSE(BDirectory::Copy(At(L"missing"), At(L"tree3")));
    EXPECT_FALSE(BDirectory::Copy(At(L"tree2"), At(L"tree\\a.fnt")));
}

TEST_F(Directory, CopyReportsAFileThatItCouldNotCopy)
{
    const UniqueHandle inUse(
        NullIfInvalid(CreateFileW(At(L"tree\\sub\\c.fnt"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
    ASSERT_TRUE(inUse);
    EXPECT_FALSE(BDirectory::Copy(At(L"tree"), At(L"copy")));
    EXPECT_EQ(FileText(m_folder / L"copy\\a.fnt"), "a");
}

TEST_F(Directory, CopyRefusesATargetInsideTheSource)
{
    for (const wchar_t* target : {L"tree\\sub", L"tree\\new\\deeper", L"TREE/new", L"other\\..\\tree\\new"})
        EXPECT_FALSE(BDirectory::Copy(At(L"tree"), At(target))) << target;
    EXPECT_FALSE(BxIsDirectory(At(L"tree\\new")));
    EXPECT_FALSE(FileExists(At(L"tree\\sub\\a.fnt")));

    EXPECT_TRUE(BDirectory::Copy(At(L"tree"), At(L"TREE\\.\\")));
    EXPECT_EQ(FileText(m_folder / L"tree\\a.fnt"), "a");
}

TEST_F(Directory, DeleteStopsAtAReadOnlyFile)
{
    const BString file = At(L"tree\\sub\\c.fnt");
    ASSERT_TRUE(SetFileAttributesW(file, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(BDirectory::Delete(At(L"tree")));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(BDirectory::Delete(At(L"tree\\a.fnt")));

    ASSERT_TRUE(SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(BDirectory::Delete(At(L"tree")));
    EXPECT_FALSE(BDirectory::Delete(At(L"tree")));
    EXPECT_EQ(m_folder.Names(), Names{});
}

TEST_F(Directory, DeleteNeverFollowsALink)
{
    // Wine cannot make links, but shows those of Linux as reparse points. It cannot remove them either, so what
    // is checked is that the target survives and that the result tells the truth.
    std::filesystem::create_directory(m_folder / L"holder");
    ASSERT_EQ(RunLinuxCommand(m_folder, "ln -s ../tree holder/link").status, 0);
    ASSERT_TRUE(FileExists(At(L"holder\\link\\a.fnt")));

    for (const wchar_t* name : {L"holder\\link\\", L"holder\\link", L"holder"})
    {
        const bool existed = BxIsDirectory(At(name));
        const bool deleted = BDirectory::Delete(At(name));
        EXPECT_EQ(deleted, existed && !BxIsDirectory(At(name))) << name;
        EXPECT_EQ(FileText(m_folder / L"tree\\a.fnt"), "a") << name;
        EXPECT_TRUE(BxIsDirectory(At(L"tree\\sub\\empty"))) << name;
    }
}

} // namespace

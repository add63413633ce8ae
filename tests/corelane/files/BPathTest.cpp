#include "corelane/files/BPath.h"
#include "corelane/files/PathFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// EXPECT_STREQ tells null from "", which callers of these functions do too.

namespace
{

struct Unary
{
    const wchar_t *path, *expected;
};

struct Binary
{
    const wchar_t *a, *b, *expected;
};

TEST(Path, SplitsAlikeInEveryForm)
{
    const struct
    {
        const char *path, *directory, *name, *base, *extension;
    } cases[] = {
        {"file.txt", ".", "file.txt", "file", ".txt"},
        {"x", ".", "x", "x", nullptr},
        {"C:\\a\\b.c.d", "C:\\a", "b.c.d", "b.c", ".d"},
        {"C:/a\\b/c.txt", "C:/a\\b", "c.txt", "c", ".txt"},
        {"C:\\dir.x\\file", "C:\\dir.x", "file", "file", nullptr},
        {"C:\\", "C:", "", "", nullptr},
        {"\\.rc", "", ".rc", "", ".rc"},
        {"", nullptr, nullptr, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    const auto wide = [](const char* text) { return text && !*text ? BString(L"") : BString(text); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path ? c.path : "null");
        char out[32] = "stale";
        EXPECT_STREQ(GetDirectoryA(c.path, out), c.directory);
        EXPECT_STREQ(out, c.directory ? c.directory : "");
        EXPECT_STREQ(GetFileNameA(c.path), c.name);
        EXPECT_STREQ(GetFileNameWithoutExtA(c.path, out), c.base);
        EXPECT_STREQ(GetFileExtentA(c.path), c.extension);

        const BString path = wide(c.path);
        EXPECT_STREQ(BPath::GetDirectory(path), wide(c.directory).cx_str());
        EXPECT_STREQ(BPath::GetFileName(path), wide(c.name));
        EXPECT_STREQ(BPath::GetFileNameWithoutExt(path), wide(c.base));
        EXPECT_STREQ(BPath::GetFileExtent(path), wide(c.extension));
    }
}

TEST(Path, CombinesAlikeInEveryForm)
{
    const Binary cases[] = {
        {L"C:\\out\\ ", L" name.afp", L"C:\\out\\name.afp"},
        {L" a//", L"b\r\n", L"a\\b"},
        {L"C:\\", L"\\x", L"C:\\\\x"},
        {L"\\", L"x", L"\\x"},
        {L"a", L" ", L"a\\"},
        {L"", L" x", L" x"},
        {L"a/ ", nullptr, L"a/ "},
        {nullptr, nullptr, nullptr},
    };
    std::vector<wchar_t> out(kLongPathCapacity);
    for (const auto& [a, b, expected] : cases)
    {
        EXPECT_STREQ(BPath::Combine(a, b), expected);
        EXPECT_STREQ(BxPathCombine(out.data(), a, b), expected ? expected : L"");
        EXPECT_STREQ(BString(a).CombinePath(b), expected ? expected : L"");
    }
}

TEST(Path, CombiningStaysWithinItsCapacity)
{
    const std::wstring huge(40000, L'x');
    EXPECT_EQ(BPath::Combine(L"a", huge.c_str()).Length(), 1023);

    std::vector<wchar_t> out(kLongPathCapacity + 1, L'#');
    for (const wchar_t* directory : {L"a", L""})
    {
        EXPECT_EQ(wcslen(BxPathCombine(out.data(), directory, huge.c_str())), 32767u);
        EXPECT_EQ(out.back(), L'#');
    }
}

TEST(Path, TrimPathResolvesDots)
{
    const Unary cases[] = {
        {L"C:/a/./b/../c/", L"C:\\a\\c"},
        {L"a\\b\\..\\..\\c", L"c"},
        {L"a\\b\\.\\..\\c", L"a\\c"},
        {L"a\\b\\\\..\\c", L"a\\c"},
        {L"C:\\a\\..\\..\\c", L"C:\\c"},
        {L"..\\x", L"x"},
        {L"\\\\server\\share", L"server\\share"},
        {L"C:\\", L"C:"},
        {L"a\\..", L""},
        {L"", nullptr},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_STREQ(BPath::TrimPath(path), expected) << path;

    EXPECT_TRUE(BPath::IsSamePath(L"c:/A/x/../b/", L"C:\\a\\B"));
    EXPECT_TRUE(BPath::IsSamePath(L".", nullptr));
    EXPECT_FALSE(BPath::IsSamePath(L"C:\\a", L"C:\\a\\b"));
}

TEST(Path, TrimArgPathRemovesOnlyPairedQuotes)
{
    const Unary cases[] = {
        {L" \"C:\\My Dir\\\" ", L"C:\\My Dir"},
        {L"\"open/", L"\"open"},
        {L"\"", L"\""},
        {L"\"\"", nullptr},
        {L"", nullptr},
    };
    for (const auto& [arg, expected] : cases)
        EXPECT_STREQ(BPath::TrimArgPath(arg), expected) << arg;
}

TEST(Path, RelativeToAbsResolvesOnlyDottedPaths)
{
    const Binary cases[] = {
        {L"..\\f.txt", L"C:\\a\\b", L"C:\\a\\f.txt"},
        {L"../../f.txt", L"C:\\a\\b", L"C:\\f.txt"},
        {L"./f.txt", L"C:\\a\\b", L"C:\\a\\b\\f.txt"},
        {L".\\f.txt", L"\\\\server\\share", L"\\\\server\\share\\f.txt"},
        {L".", L"C:\\a/b\\", L"C:\\a/b\\"},
        {L"..", L"C:\\a\\b", L"C:\\a"},
        {L"sub/f.txt", L"C:\\a", L"sub\\f.txt"},
        {L"D:/x/../f.txt", L"C:\\a", L"D:/x/../f.txt"},
        {L"./f.txt", L"relative", L"./f.txt"},
        {L"./f.txt", L"", L"./f.txt"},
        {L"", L"C:\\a", nullptr},
    };
    for (const auto& [rel, base, expected] : cases)
        EXPECT_STREQ(BPath::RelativeToAbs(rel, base), expected) << rel << " in " << base;
}

TEST(Path, EditsLists)
{
    BStrArray paths;
    BString::SplitS(L"a.BAK|b.bak|.\\c.fnt|D:\\d.fnt|e.bak", L'|', paths);
    BPath::ExcludeFiles(paths, L"");
    EXPECT_EQ(paths.GetCount(), 5);
    BPath::ExcludeFiles(paths, L".bak");
    ASSERT_EQ(paths.GetCount(), 2);

    EXPECT_FALSE(BPath::RelativeToAbs(paths, L"fonts"));
    EXPECT_TRUE(BPath::RelativeToAbs(paths, L"C:\\fonts"));
    EXPECT_STREQ(paths.GetAt(0), L"C:\\fonts\\c.fnt");
    EXPECT_STREQ(paths.GetAt(1), L"D:\\d.fnt");
}

TEST(Path, Classifies)
{
    EXPECT_EQ(BPath::GetDriveNumber(L"z:\\x"), 25);
    EXPECT_EQ(BPath::GetDriveNumber(L"\\\\server\\x"), -1);
    EXPECT_TRUE(BPath::IsFullPath(L"dir/file"));
    EXPECT_FALSE(BPath::IsFullPath(L"C:file"));
    EXPECT_TRUE(BPath::IsPrefix(L"C:\\fonts", L"C:\\fonts\\afp"));
    EXPECT_FALSE(BPath::IsPrefix(L"C:\\font", L"C:\\fonts\\afp"));
    EXPECT_STREQ(BPath::RelativeTo(L"C:\\a\\b", L"C:\\a\\c\\d"), L"..\\c\\d");
    EXPECT_STREQ(BPath::RelativeTo(L"C:\\a", L"D:\\b"), L"D:\\b");
}

TEST(Path, EnsurePathNameBlanksWhatAFileNameCannotHold)
{
    EXPECT_EQ(BPath::GetInvalidFileNameChars().size(), 41u);

    BString name(L"a:b*c\x1F\"<>|?\\/\u4E2D");
    EXPECT_TRUE(name.EnsurePathName({':'}));
    EXPECT_STREQ(name, L"a:b c        \u4E2D");
    EXPECT_FALSE(BString().EnsurePathName({}));
}

} // namespace

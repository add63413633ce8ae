#include "corelane/files/BDirectory.h"

#include "corelane/files/BFile.h"
#include "corelane/files/BPath.h"
#include "corelane/files/DirectorySearch.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/files/PathText.h"
#include "corelane/system/Handles.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace
{

using Names = std::vector<std::wstring>;

struct Contents
{
    Names files;
    Names directories;
    bool complete = false;
};

bool IsDots(std::wstring_view name)
{
    return name == L"." || name == L"..";
}

Contents ReadContents(const wchar_t* dir, const wchar_t* pattern = L"*")
{
    const auto entries = DirectoryExists(dir) ? SearchDirectory(dir, pattern) : std::nullopt;
    if (!entries)
        return {};

    Contents contents;
    for (const DirectoryEntry& entry : *entries)
    {
        if (!IsDots(entry.name))
            (entry.isDirectory ? contents.directories : contents.files).push_back(entry.name);
    }
    contents.complete = true;
    return contents;
}

int AppendNames(const Names& names, BStrArray& out)
{
    for (const std::wstring& name : names)
        out.Add(name.c_str());
    return static_cast<int>(names.size());
}

Names PathsIn(const wchar_t* dir, Names names)
{
    for (std::wstring& name : names)
        name = ChildPath(dir, name);
    return names;
}

bool EnsureDirectory(const wchar_t* path)
{
    return BxIsDirectory(path) || CreateDirectoryW(path, nullptr);
}

bool EnsureParents(std::wstring_view path)
{
    for (size_t end = 1; (end = path.find_first_of(kSeparators, end)) != path.npos; ++end)
    {
        const std::wstring parent(path.substr(0, end));
        if (!parent.ends_with(L':') && !EnsureDirectory(parent.c_str()))
            return false;
    }
    return true;
}

std::wstring WithEndSeparator(const std::wstring& dir)
{
    return dir.ends_with(L'\\') ? dir : dir + L'\\';
}

/// One spelling for a directory however it is reached (links, short names, substituted drives); empty when the
/// system cannot tell.
std::wstring GetFinalPath(const std::wstring& dir)
{
    constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueHandle handle(NullIfInvalid(
        CreateFileW(dir.c_str(), 0, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    if (!handle)
        return {};

    const DWORD capacity = GetFinalPathNameByHandleW(handle.get(), nullptr, 0, 0);
    std::wstring path(capacity, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle.get(), path.data(), capacity, 0);
    path.resize(length < capacity ? length : 0);
    return path;
}

/// A spelling, ending in a backslash, by which directories can be compared even before they exist.
std::wstring GetCanonicalDirectory(const wchar_t* dir)
{
    const std::wstring absolute = WithEndSeparator(GetAbsolutePath(dir));
    for (std::wstring_view ancestor = absolute; !ancestor.empty();)
    {
        const std::wstring resolved = GetFinalPath(std::wstring(ancestor));
        if (!resolved.empty())
            return WithEndSeparator(resolved) + absolute.substr(ancestor.size());

        ancestor.remove_suffix(1);
        ancestor = ancestor.substr(0, FindFileName(ancestor));
    }
    return absolute;
}

enum class Nesting
{
    Apart,
    Same,
    Inside,
};

Nesting GetNesting(const wchar_t* dir, const wchar_t* container)
{
    const std::wstring inner = GetCanonicalDirectory(dir);
    const std::wstring outer = GetCanonicalDirectory(container);
    const int length = static_cast<int>(outer.size());
    if (inner.size() < outer.size() ||
        CompareStringOrdinal(inner.c_str(), length, outer.c_str(), length, TRUE) != CSTR_EQUAL)
        return Nesting::Apart;
    return inner.size() == outer.size() ? Nesting::Same : Nesting::Inside;
}

bool IsLink(const wchar_t* dir)
{
    // With a separator at its end the name may stand for the link's target.
    const std::wstring_view path = dir;
    const std::wstring name(path.substr(0, path.find_last_not_of(kSeparators) + 1));
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool DeleteContents(const wchar_t* dir)
{
    const Contents contents = ReadContents(dir);
    return std::ranges::all_of(PathsIn(dir, contents.directories),
                               [](const std::wstring& path) { return BDirectory::Delete(path.c_str()); }) &&
           std::ranges::all_of(PathsIn(dir, contents.files),
                               [](const std::wstring& path) { return BFile::Delete(path.c_str(), false); });
}

} // namespace

bool BDirectory::Create(const wchar_t* path)
{
    const std::wstring_view text = strings::View(path);
    if (text.empty() || IsDots(text))
        return false;
    if (BxIsDirectory(path))
        return true;
    if (PathIsUNCW(path))
        return SHCreateDirectoryExW(nullptr, path, nullptr) == ERROR_SUCCESS;

    // A path from the root must name its drive.
    const size_t firstSeparator = text.find(text.find(L'\\') != text.npos ? L'\\' : L'/');
    return firstSeparator != 0 && EnsureParents(text) && EnsureDirectory(path);
}

int BDirectory::GetFiles(const wchar_t* dir, const wchar_t* pattern, BStrArray& out)
{
    return AppendNames(PathsIn(dir, ReadContents(dir, pattern).files), out);
}

int BDirectory::GetRelativeFiles(const wchar_t* dir, const wchar_t* pattern, BStrArray& out)
{
    return AppendNames(ReadContents(dir, pattern).files, out);
}

int BDirectory::GetDirs(const wchar_t* dir, BStrArray& out)
{
    return AppendNames(PathsIn(dir, ReadContents(dir).directories), out);
}

int BDirectory::GetRelativeDirs(const wchar_t* dir, BStrArray& out)
{
    return AppendNames(ReadContents(dir).directories, out);
}

bool BDirectory::Copy(const wchar_t* src, const wchar_t* dst)
{
    if (!DirectoryExists(src) || strings::IsEmpty(dst))
        return false;

    // A copy into the source itself would go on to copy its own result, without end.
    if (const Nesting nesting = GetNesting(dst, src); nesting != Nesting::Apart)
        return nesting == Nesting::Same;

    if (!BxIsDirectory(dst) && !Create(dst))
        return false;

    const Contents contents = ReadContents(src);
    bool complete = contents.complete;
    for (const std::wstring& name : contents.files)
        complete &= BFile::Copy(ChildPath(src, name).c_str(), ChildPath(dst, name).c_str(), false);
    for (const std::wstring& name : contents.directories)
        complete &= Copy(ChildPath(src, name).c_str(), ChildPath(dst, name).c_str());
    return complete;
}

bool BDirectory::Delete(const wchar_t* dir)
{
    return DirectoryExists(dir) && (IsLink(dir) || DeleteContents(dir)) && RemoveDirectoryW(dir);
}

BString BDirectory::GetAppDirectory(HINSTANCE module)
{
    return BPath::GetDirectory(BFile::GetAppFile(module));
}

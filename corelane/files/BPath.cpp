#include "corelane/files/BPath.h"

#include "corelane/files/PathFunctions.h"
#include "corelane/files/PathText.h"

#include <shlwapi.h>
#include <vector>

namespace
{

constexpr size_t kCombinedCapacity = 1024;

/// Runs a splitting function in a buffer that is sure to hold its result. Null for an empty path.
BString SplitOff(wchar_t* (*split)(const wchar_t*, wchar_t*), const wchar_t* path)
{
    std::vector<wchar_t> part(strings::View(path).size() + 1);
    return split(path, part.data());
}

bool IsDrive(std::wstring_view component)
{
    return component.size() == 2 && component.back() == L':';
}

/// The components that remain when "." and ".." are resolved. Nothing climbs above a drive.
std::vector<std::wstring> ResolveComponents(const wchar_t* path)
{
    BStrArray parts;
    BString::SplitS(WithBackslashes(path).c_str(), L'\\', parts);

    std::vector<std::wstring> components;
    for (const BString& item : parts)
    {
        const std::wstring_view part = item.View();
        if (part == L"..")
        {
            if (!components.empty() && !IsDrive(components.back()))
                components.pop_back();
        }
        else if (!part.empty() && part != L".")
        {
            components.emplace_back(part);
        }
    }
    return components;
}

/// Combines and normalises, keeping the leading separators of a UNC or rooted `dir`, which `TrimPath` drops.
BString ResolveIn(const wchar_t* dir, const wchar_t* rel)
{
    const std::wstring combined = WithBackslashes(BPath::Combine(dir, rel).cx_str());
    const std::wstring root = combined.substr(0, combined.find_first_not_of(L'\\'));
    return (root + BPath::TrimPath(combined.c_str()).cx_str()).c_str();
}

} // namespace

BString BPath::Combine(const wchar_t* a, const wchar_t* b)
{
    return CombinePaths(a, b, kCombinedCapacity);
}

BString BPath::GetDirectory(const wchar_t* path)
{
    BString directory = SplitOff(::GetDirectory, path);
    directory.EnsureHasContent();
    return directory;
}

BString BPath::GetFileName(const wchar_t* path)
{
    return ::GetFileName(path);
}

BString BPath::GetFileNameWithoutExt(const wchar_t* path)
{
    return SplitOff(::GetFileNameWithoutExt, path);
}

BString BPath::GetFileExtent(const wchar_t* path)
{
    return ::GetFileExtent(path);
}

int BPath::GetDriveNumber(const wchar_t* path)
{
    return path ? PathGetDriveNumberW(path) : -1;
}

bool BPath::IsFullPath(const wchar_t* path)
{
    return FindFileName(strings::View(path)) > 0;
}

bool BPath::IsPrefix(const wchar_t* prefix, const wchar_t* path)
{
    return prefix && path && PathIsPrefixW(prefix, path);
}

bool BPath::IsRelative(const wchar_t* path)
{
    return !path || PathIsRelativeW(path);
}

BString BPath::RelativeTo(const wchar_t* from, const wchar_t* to)
{
    wchar_t relative[kSystemPathCapacity] = {};
    if (from && to)
        PathRelativePathToW(relative, from, FILE_ATTRIBUTE_DIRECTORY, to, FILE_ATTRIBUTE_DIRECTORY);
    return relative[0] ? relative : to;
}

bool BPath::IsSamePath(const wchar_t* a, const wchar_t* b)
{
    return TrimPath(a).CompareNoCase(TrimPath(b)) == 0;
}

BString BPath::TrimPath(const wchar_t* path)
{
    if (strings::IsEmpty(path))
        return {};

    std::wstring joined;
    for (const std::wstring& component : ResolveComponents(path))
        joined = joined.empty() ? component : ChildPath(joined, component);
    return joined.c_str();
}

BString BPath::TrimArgPath(const wchar_t* arg)
{
    BString path(strings::Unquoted(strings::View(arg)));
    path.TrimPath();
    return path.IsEmpty() ? BString() : path;
}

BString BPath::RelativeToAbs(const wchar_t* rel, const wchar_t* base)
{
    if (strings::IsEmpty(rel))
        return {};
    if (!IsRelative(rel) || IsRelative(base))
        return rel;

    constexpr std::wstring_view here = L".\\";
    constexpr std::wstring_view above = L"..\\";
    const std::wstring path = WithBackslashes(rel);
    const BString parent = GetDirectory(base);

    if (path == L".")
        return base;
    if (path == L"..")
        return parent;
    if (path.starts_with(here))
        return ResolveIn(base, path.c_str() + here.size());
    if (path.starts_with(above) && !parent.IsEmpty())
        return ResolveIn(parent, path.c_str() + above.size());
    return TrimPath(path.c_str());
}

bool BPath::RelativeToAbs(BStrArray& paths, const wchar_t* base)
{
    if (IsRelative(base))
        return false;

    for (BString& path : paths)
    {
        if (IsRelative(path))
            path = RelativeToAbs(path, base);
    }
    return true;
}

void BPath::ExcludeFiles(BStrArray& files, const wchar_t* suffix)
{
    if (strings::IsEmpty(suffix))
        return;

    for (int i = files.GetCount() - 1; i >= 0; --i)
    {
        if (files.GetAt(i).EndsWidth(suffix))
            files.RemoveAt(i);
    }
}

const std::set<unsigned short>& BPath::GetInvalidFileNameChars()
{
    static const std::set<unsigned short> invalid = [] {
        std::set<unsigned short> units = {'"', '<', '>', '|', ':', '*', '?', '\\', '/'};
        for (unsigned short control = 0; control < ' '; ++control)
            units.insert(control);
        return units;
    }();
    return invalid;
}

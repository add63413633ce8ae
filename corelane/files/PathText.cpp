#include "corelane/files/PathText.h"

#include <windows.h>

BString CombinePaths(const wchar_t* a, const wchar_t* b, size_t capacity)
{
    if (strings::IsEmpty(a))
        return b;
    if (strings::IsEmpty(b))
        return a;

    BString dir(a);
    BString name(b);
    dir.TrimPath();
    name.Trim();
    return ChildPath(dir.cx_str(), name.cx_str()).substr(0, capacity - 1).c_str();
}

std::wstring GetAbsolutePath(const wchar_t* path)
{
    const DWORD capacity = GetFullPathNameW(path, 0, nullptr, nullptr);
    std::wstring absolute(capacity, L'\0');
    const DWORD length = GetFullPathNameW(path, capacity, absolute.data(), nullptr);
    absolute.resize(length < capacity ? length : 0);
    return absolute;
}

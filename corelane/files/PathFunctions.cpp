#include "corelane/files/PathFunctions.h"

#include "corelane/files/PathText.h"

namespace
{

template <typename Char>
Char* StoreNothing(Char* out)
{
    if (out)
        *out = 0;
    return nullptr;
}

template <typename Char>
Char* StoreDirectory(std::basic_string_view<Char> path, Char* out)
{
    if (path.empty() || !out)
        return StoreNothing(out);

    constexpr Char currentDirectory[] = {'.', 0};
    const size_t name = FindFileName(path);
    return strings::Copy(name > 0 ? path.substr(0, name - 1) : strings::View(currentDirectory), out);
}

template <typename Char>
Char* StoreBaseName(std::basic_string_view<Char> path, Char* out)
{
    if (path.empty() || !out)
        return StoreNothing(out);
    return strings::Copy(path.substr(0, FindExtension(path)).substr(FindFileName(path)), out);
}

template <typename Char>
const Char* FileNameOf(std::basic_string_view<Char> path)
{
    return path.empty() ? nullptr : path.data() + FindFileName(path);
}

template <typename Char>
const Char* ExtensionOf(std::basic_string_view<Char> path)
{
    const size_t dot = FindExtension(path);
    return dot < path.size() ? path.data() + dot : nullptr;
}

} // namespace

wchar_t* GetDirectory(const wchar_t* path, wchar_t* out)
{
    return StoreDirectory(strings::View(path), out);
}

char* GetDirectoryA(const char* path, char* out)
{
    return StoreDirectory(strings::View(path), out);
}

const wchar_t* GetFileName(const wchar_t* path)
{
    return FileNameOf(strings::View(path));
}

const char* GetFileNameA(const char* path)
{
    return FileNameOf(strings::View(path));
}

wchar_t* GetFileNameWithoutExt(const wchar_t* path, wchar_t* out)
{
    return StoreBaseName(strings::View(path), out);
}

char* GetFileNameWithoutExtA(const char* path, char* out)
{
    return StoreBaseName(strings::View(path), out);
}

const wchar_t* GetFileExtent(const wchar_t* path)
{
    return ExtensionOf(strings::View(path));
}

const char* GetFileExtentA(const char* path)
{
    return ExtensionOf(strings::View(path));
}

wchar_t* BxPathCombine(wchar_t* out, const wchar_t* a, const wchar_t* b)
{
    if (!out)
        return nullptr;

    return strings::CopyCut(CombinePaths(a, b, kLongPathCapacity).View(), out, kLongPathCapacity);
}

#include "corelane/files/PathFunctions.h"

#include "corelane/files/PathText.h"

namespace
{

/// `text` may lie in `out`.
template <typename Char>
Char* Store(std::basic_string_view<Char> text, Char* out)
{
    std::char_traits<Char>::move(out, text.data(), text.size());
    out[text.size()] = 0;
    return out;
}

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
    return Store(name > 0 ? path.substr(0, name - 1) : ViewOf(currentDirectory), out);
}

template <typename Char>
Char* StoreBaseName(std::basic_string_view<Char> path, Char* out)
{
    if (path.empty() || !out)
        return StoreNothing(out);
    return Store(path.substr(0, FindExtension(path)).substr(FindFileName(path)), out);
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
    return StoreDirectory(ViewOf(path), out);
}

char* GetDirectoryA(const char* path, char* out)
{
    return StoreDirectory(ViewOf(path), out);
}

const wchar_t* GetFileName(const wchar_t* path)
{
    return FileNameOf(ViewOf(path));
}

const char* GetFileNameA(const char* path)
{
    return FileNameOf(ViewOf(path));
}

wchar_t* GetFileNameWithoutExt(const wchar_t* path, wchar_t* out)
{
    return StoreBaseName(ViewOf(path), out);
}

char* GetFileNameWithoutExtA(const char* path, char* out)
{
    return StoreBaseName(ViewOf(path), out);
}

const wchar_t* GetFileExtent(const wchar_t* path)
{
    return ExtensionOf(ViewOf(path));
}

const char* GetFileExtentA(const char* path)
{
    return ExtensionOf(ViewOf(path));
}

wchar_t* BxPathCombine(wchar_t* out, const wchar_t* a, const wchar_t* b)
{
    if (!out)
        return nullptr;

    const BString combined = CombinePaths(a, b, kLongPathCapacity);
    return Store(ViewOf(combined.cx_str()).substr(0, kLongPathCapacity - 1), out);
}

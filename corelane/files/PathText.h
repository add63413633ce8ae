#pragma once

#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

// What the path functions share inside the library.

inline constexpr std::wstring_view kSeparators = L"\\/";

/// Units, terminator included, for a path that the system fills in.
inline constexpr int kSystemPathCapacity = 520;

/// The full name of a module's file (null: the program's), read with room for `capacity` units, terminator included;
/// null when it does not fit.
BString ModuleFileName(HMODULE module, int capacity);

/// Where the text after the last separator starts.
template <typename Char>
size_t FindFileName(std::basic_string_view<Char> path)
{
    constexpr Char separators[] = {'\\', '/', 0};
    const size_t last = path.find_last_of(separators);
    return last == path.npos ? 0 : last + 1;
}

/// Where the last dot of the file name is; the length of the path when there is none.
template <typename Char>
size_t FindExtension(std::basic_string_view<Char> path)
{
    const size_t dot = path.rfind('.');
    return dot == path.npos || dot < FindFileName(path) ? path.size() : dot;
}

inline std::wstring WithBackslashes(std::wstring_view path)
{
    std::wstring result(path);
    std::ranges::replace(result, L'/', L'\\');
    return result;
}

/// `dir`, a backslash and `name`, with nothing trimmed: the names of real entries may start with a blank.
inline std::wstring ChildPath(std::wstring_view dir, std::wstring_view name)
{
    return std::wstring(dir).append(1, L'\\').append(name);
}

/// The rule of `BPath::Combine`, with the joined text cut to fit `capacity` units with its terminator.
BString CombinePaths(const wchar_t* a, const wchar_t* b, size_t capacity);

/// The path from the root, with backslashes and without "." and ".."; empty when the system rejects it.
std::wstring GetAbsolutePath(const wchar_t* path);

#pragma once

#include "corelane/Export.h"

// Path splitting on plain C strings. Both the backslash and the slash separate. A null or empty path gives null,
// and leaves `out` empty. `out` needs room for the path and its terminator. `BPath` offers the same on `BString`.

/// The text before the last separator, or "." when there is none.
CORELANE_API wchar_t* GetDirectory(const wchar_t* path, wchar_t* out);
CORELANE_API char* GetDirectoryA(const char* path, char* out);

/// Points into `path`, just after its last separator.
CORELANE_API const wchar_t* GetFileName(const wchar_t* path);
CORELANE_API const char* GetFileNameA(const char* path);

/// The file name up to its last dot.
CORELANE_API wchar_t* GetFileNameWithoutExt(const wchar_t* path, wchar_t* out);
CORELANE_API char* GetFileNameWithoutExtA(const char* path, char* out);

/// Points into `path`, at the last dot of the file name; null when the name has no dot.
CORELANE_API const wchar_t* GetFileExtent(const wchar_t* path);
CORELANE_API const char* GetFileExtentA(const char* path);

/// The units, terminator included, that `BxPathCombine` may write.
inline constexpr int kLongPathCapacity = 32768;

/// `BPath::Combine` into a buffer of `kLongPathCapacity` units. Returns `out`.
CORELANE_API wchar_t* BxPathCombine(wchar_t* out, const wchar_t* a, const wchar_t* b);

#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <cstdint>
#include <windows.h>

/// True for anything that exists and is not a directory.
CORELANE_API bool FileExists(const wchar_t* path);

/// When the directory is missing, the thread's last error says "path not found" rather than "file not found".
CORELANE_API bool DirectoryExists(const wchar_t* path);

/// `DirectoryExists` that leaves the system's error code as it came.
CORELANE_API bool BxIsDirectory(const wchar_t* path);

/// The size in bytes; -1 when the file cannot be opened for reading, or when an int cannot hold its size.
CORELANE_API int BxGetFileSize(const wchar_t* path);

/// The size in bytes; -1 when the file cannot be opened for reading.
CORELANE_API std::int64_t BxGetFileSizeB(const wchar_t* path);

/// Creates an empty file in the system's temporary directory and returns its name; null on failure.
/// The caller deletes the file.
CORELANE_API BString BxGetTempFileName();

/// Writes the path of the first entry of `dir` that matches `pattern` to `out`, which needs room for `dir`, a
/// backslash and a file name. False, with `out` empty, when there is none or when that first entry is a directory.
CORELANE_API bool BxFindFirstFile(const wchar_t* dir, const wchar_t* pattern, wchar_t* out);

/// Makes the folder of `module` (null: the executable) the current directory of the whole process.
CORELANE_API void RestoreAppDirectory(HINSTANCE module = nullptr);

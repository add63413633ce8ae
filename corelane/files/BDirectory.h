#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"

#include <windows.h>

/// Operations on directories and whole trees. None shows a message. The listings append to `out` in the order of
/// the file system, and return how many entries they added.
class CORELANE_API BDirectory
{
public:
    /// Creates the directory and its missing parents. True also when it exists already.
    static bool Create(const wchar_t* path);

    /// The files of `dir` that match the wildcard `pattern`, each with `dir` and a backslash in front.
    static int GetFiles(const wchar_t* dir, const wchar_t* pattern, BStrArray& out);

    /// The same as bare names.
    static int GetRelativeFiles(const wchar_t* dir, const wchar_t* pattern, BStrArray& out);

    /// The sub-directories of `dir`, each with `dir` and a backslash in front.
    static int GetDirs(const wchar_t* dir, BStrArray& out);

    /// The same as bare names.
    static int GetRelativeDirs(const wchar_t* dir, BStrArray& out);

    /// Copies the contents of `src` into `dst`, creating it and overwriting its files. False when anything could
    /// not be copied, and when `dst` lies inside `src`.
    static bool Copy(const wchar_t* src, const wchar_t* dst);

    /// Deletes the tree, and stops at the first entry that resists. Of a link only the link goes, never its target.
    static bool Delete(const wchar_t* dir);

    /// The folder of `module` (null: the executable).
    static BString GetAppDirectory(HINSTANCE module = nullptr);
};

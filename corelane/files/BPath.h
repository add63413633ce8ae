#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"

#include <set>

/// Works on the text of Windows paths and never looks at the disk. The splitting members take both the backslash
/// and the slash as separators; the building members write backslashes.
class CORELANE_API BPath
{
public:
    /// Joins with one backslash, after trimming white space from both parts and separators from the end of `a`;
    /// at most 1023 units. When one part is empty the result is the other, untouched.
    static BString Combine(const wchar_t* a, const wchar_t* b);

    /// The text before the last separator ("C:" for "C:\"); "." when there is none; "" for an empty path.
    static BString GetDirectory(const wchar_t* path);

    /// The text after the last separator; null for an empty path.
    static BString GetFileName(const wchar_t* path);

    /// The file name up to its last dot; null for an empty path.
    static BString GetFileNameWithoutExt(const wchar_t* path);

    /// ".afp" for "font.afp"; null for a file name without a dot.
    static BString GetFileExtent(const wchar_t* path);

    /// Drive letters count from 0, so "C:" is 2; -1 without a drive.
    static int GetDriveNumber(const wchar_t* path);

    /// True when the path is more than a bare name, that is, has a separator anywhere. See also `IsRelative`.
    static bool IsFullPath(const wchar_t* path);

    /// True when `path` starts with the whole components of `prefix`.
    static bool IsPrefix(const wchar_t* prefix, const wchar_t* path);

    /// True when the path starts with neither a drive nor a backslash.
    static bool IsRelative(const wchar_t* path);

    /// The way from the directory `from` to the directory `to`; `to` itself when there is none.
    static BString RelativeTo(const wchar_t* from, const wchar_t* to);

    /// Compares the `TrimPath` forms, ignoring case.
    static bool IsSamePath(const wchar_t* a, const wchar_t* b);

    /// Resolves "." and "..", and leaves single backslashes between the components and none at either end, not even
    /// those of a UNC path. Null for an empty path.
    static BString TrimPath(const wchar_t* path);

    /// Strips a command-line argument of surrounding white space and quotes, and of trailing separators.
    static BString TrimArgPath(const wchar_t* arg);

    /// Resolves a path that starts with "." or ".." against the absolute directory `base`. Any other relative path,
    /// such as "sub\file", stays relative.
    static BString RelativeToAbs(const wchar_t* rel, const wchar_t* base);

    /// The same for every element; false, changing nothing, unless `base` is absolute.
    static bool RelativeToAbs(BStrArray& paths, const wchar_t* base);

    /// Removes the elements that end with `suffix`, ignoring case. An empty suffix removes none.
    static void ExcludeFiles(BStrArray& files, const wchar_t* suffix);

    /// The units that Windows does not allow in a file name.
    static const std::set<unsigned short>& GetInvalidFileNameChars();
};

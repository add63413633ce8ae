#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <windows.h>

/// Operations on whole files. None shows a message; `BxGetLastError` tells why the system refused.
class CORELANE_API BFile
{
public:
    /// Copying a file to its own name succeeds and does nothing.
    static bool Copy(const wchar_t* src, const wchar_t* dst, int failIfExists = 0);

    /// Copies the file over its backup, whose name has `suffix` (say ".bak") in place of the extension.
    /// False also when there is nothing to back up: no such file or, with `skipEmpty`, an empty one.
    static bool Backup(const wchar_t* path, const wchar_t* suffix, bool skipEmpty = false);

    /// False also when there is no such file.
    static bool Delete(const wchar_t* path, bool toRecycleBin = false);

    /// The full file name of `module` (null: the executable); null when the system has none that fits 519 units.
    static BString GetAppFile(HINSTANCE module = nullptr);
};

#include "corelane/files/BFile.h"

#include "corelane/files/FileFunctions.h"
#include "corelane/files/PathText.h"
#include "corelane/system/Application.h"

#include <shellapi.h>

#include <vector>

namespace
{

bool Recycle(const wchar_t* path)
{
    // Given a relative path, the shell would delete the file for good.
    std::wstring list = GetAbsolutePath(path);
    if (list.empty())
        return false;
    list.push_back(L'\0');

    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = BxGetMainWnd();
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
    operation.lpszProgressTitle = L"File Delete...";
    return SHFileOperationW(&operation) == 0;
}

} // namespace

bool BFile::Copy(const wchar_t* src, const wchar_t* dst, int failIfExists)
{
    if (strings::IsEmpty(src) || strings::IsEmpty(dst))
        return false;
    return _wcsicmp(src, dst) == 0 || CopyFileW(src, dst, failIfExists != 0);
}

bool BFile::Backup(const wchar_t* path, const wchar_t* suffix, bool skipEmpty)
{
    if (!FileExists(path) || (skipEmpty && BxGetFileSizeB(path) < 1))
        return false;

    const std::wstring backup = std::wstring(path, FindExtension(strings::View(path))).append(strings::View(suffix));
    return Copy(path, backup.c_str(), false);
}

bool BFile::Delete(const wchar_t* path, bool toRecycleBin)
{
    if (!FileExists(path))
        return false;
    return toRecycleBin ? Recycle(path) : DeleteFileW(path) != FALSE;
}

BString BFile::GetAppFile(HINSTANCE module)
{
    return ModuleFileName(module, kSystemPathCapacity);
}

BString ModuleFileName(HMODULE module, int capacity)
{
    std::vector<wchar_t> name(capacity);
    const DWORD length = GetModuleFileNameW(module, name.data(), capacity);
    return length > 0 && length < static_cast<DWORD>(capacity) ? BString(name.data()) : BString();
}

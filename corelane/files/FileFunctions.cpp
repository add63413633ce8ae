#include "corelane/files/FileFunctions.h"

#include "corelane/files/BDirectory.h"
#include "corelane/files/DirectorySearch.h"
#include "corelane/files/PathText.h"
#include "corelane/system/Handles.h"

#include <cstdio>
#include <utility>

namespace
{

DWORD GetAttributes(const wchar_t* path)
{
    return GetFileAttributesW(path ? path : L"");
}

} // namespace

bool FileExists(const wchar_t* path)
{
    const DWORD attributes = GetAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool BxIsDirectory(const wchar_t* path)
{
    const DWORD attributes = GetAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const wchar_t* path)
{
    if (BxIsDirectory(path))
        return true;

    if (GetLastError() == ERROR_FILE_NOT_FOUND)
        SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
}

int BxGetFileSize(const wchar_t* path)
{
    const std::int64_t size = BxGetFileSizeB(path);
    return std::in_range<int>(size) ? static_cast<int>(size) : -1;
}

std::int64_t BxGetFileSizeB(const wchar_t* path)
{
    if (strings::IsEmpty(path))
        return -1;

    const UniqueFile file(_wfopen(path, L"rb"));
    return file && _fseeki64(file.get(), 0, SEEK_END) == 0 ? _ftelli64(file.get()) : -1;
}

BString BxGetTempFileName()
{
    wchar_t directory[kSystemPathCapacity];
    const DWORD length = GetTempPathW(kSystemPathCapacity, directory);
    if (length == 0 || length >= kSystemPathCapacity)
        return {};

    wchar_t name[kSystemPathCapacity];
    return GetTempFileNameW(directory, L"", 0, name) ? BString(name) : BString();
}

bool BxFindFirstFile(const wchar_t* dir, const wchar_t* pattern, wchar_t* out)
{
    const auto entries = SearchDirectory(dir, pattern);
    const bool found = entries && !entries->empty() && !entries->front().isDirectory;
    const std::wstring path = found ? ChildPath(strings::View(dir), entries->front().name) : L"";
    strings::Copy<wchar_t>(path, out);
    return found;
}

void RestoreAppDirectory(HINSTANCE module)
{
    // Without the backslash, "C:" would mean the drive's current directory instead of its root.
    const BString directory = BDirectory::GetAppDirectory(module);
    if (!directory.IsEmpty())
        SetCurrentDirectoryW(ChildPath(directory.cx_str(), L"").c_str());
}

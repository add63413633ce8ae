#include "glyphkiln/support/FileBytes.h"

#include "corelane/files/BFile.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"

#include <climits>

std::optional<Bytes> ReadFileBytes(const wchar_t* path)
{
    if (!path)
        return std::nullopt;
    const UniqueHandle file(NullIfInvalid(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > INT_MAX)
        return std::nullopt;

    Bytes bytes(size.LowPart);
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart))
        return std::nullopt;
    return bytes;
}

void WriteFileBytes(const wchar_t* path, ByteSpan bytes)
{
    OutputFile file(path);
    file.Write(bytes);
    file.Commit();
}

void BackUpFile(const wchar_t* path, bool skipEmpty)
{
    if (!FileExists(path) || (skipEmpty && BxGetFileSizeB(path) == 0))
        return;
    if (!BFile::Backup(path, L".bak"))
        throw FontError::Format(L"Back up the file '%s' failed.", path);
}

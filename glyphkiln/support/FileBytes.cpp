/*
 * Reads and writes whole files and makes the backup copy for a save. A `FileBackup` writes its
 * copy to a draft when it is constructed; the draft gets the backup's name only when the
 * `SaveCommit` passed to `AddTo` commits.
 */
#include "glyphkiln/support/FileBytes.h"

#include "corelane/files/BPath.h"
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
    // The limit also ensures that `LowPart` holds the whole size.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > INT_MAX)
        return std::nullopt;

    Bytes bytes(size.LowPart);
    DWORD read = 0;
    // An empty file gives empty bytes, not a failure; a read that comes up short is one.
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

// Replaces the error of a step, which would name the backup, by one that names the source file.
template <class Step>
void FileBackup::_Try(Step step)
{
    try
    {
        step();
    }
    catch (const FontError&)
    {
        _Fail();
    }
}

FileBackup::FileBackup(const wchar_t* path, bool skipEmpty) : m_source(path ? path : L"")
{
    if (!FileExists(path) || (skipEmpty && BxGetFileSizeB(path) == 0))
        return;
    const std::wstring backup = m_source.substr(0, m_source.size() - BPath::GetFileExtent(path).Length()) + L".bak";
    // A file that already ends in ".bak" would be its own backup, so no copy is made.
    if (_wcsicmp(backup.c_str(), path) == 0)
        return;

    const std::optional<Bytes> content = ReadFileBytes(path);
    OutputFile& copy = m_copy.emplace(backup.c_str());
    if (!content)
        _Fail();
    // As when an earlier backup is read-only: the reason names the backup, the file that cannot be replaced.
    if (!copy.IsOpen())
        copy.Finish();
    // `Finish` above stays outside `_Try` so that its message reaches the caller unchanged.
    _Try([&] {
        copy.Write(*content);
        copy.Finish();
    });
}

void FileBackup::AddTo(SaveCommit& save)
{
    // There is no copy when the constructor found nothing to back up.
    if (m_copy)
        save.Add(*m_copy);
}

void FileBackup::_Fail() const
{
    throw FontError::Format(L"Back up the file '%s' failed.", m_source.c_str());
}

#pragma once

// The system calls by which every writer of the toolkit drafts a file: whatever goes wrong, the earlier file of that
// name stays as it was and no partial file is left. `DraftCommit` gives drafts their names. Header-only, so that the
// libraries above share it.

#include "corelane/system/Handles.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// Gives an open file another name in its folder, by its handle. Unlike `MoveFileEx`, this need not open the file a
/// second time, and leaves no moment in which a virus scanner could lock it. False with the system's reason as the
/// thread's last error.
inline bool RenameOpenFile(HANDLE file, const std::wstring& name, bool replace)
{
    // The structure itself has room for the name's terminator.
    const std::size_t nameSize = name.size() * sizeof(wchar_t);
    std::vector<std::byte> storage(sizeof(FILE_RENAME_INFO) + nameSize);
    auto* request = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
    request->ReplaceIfExists = replace;
    request->FileNameLength = static_cast<DWORD>(nameSize);
    std::ranges::copy(name, reinterpret_cast<wchar_t*>(storage.data() + offsetof(FILE_RENAME_INFO, FileName)));
    return SetFileInformationByHandle(file, FileRenameInfo, request, static_cast<DWORD>(storage.size()));
}

/// Marks an open file, opened with the right to delete it, to go when the last handle to it is closed.
inline bool DeleteOpenFile(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

/// The folder part of a path, with its separator; empty for a bare name.
inline std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/:") + 1);
}

/// A name for a file of the toolkit's own in `folder`, such as a draft. Numbers run on through the process, so that a
/// save of many files does not try every name that its earlier drafts took.
inline std::wstring DraftName(const std::wstring& folder)
{
    static std::atomic<unsigned> next = 0;
    return folder + L"~gk" + std::to_wstring(next++) + L".tmp";
}

/// A new file in the folder of the one that it is to replace, which takes that name only through a `DraftCommit`.
/// The destructor removes a draft that was not committed. A member that fails gives false and leaves the system's
/// reason as the thread's last error; after a failure the draft is never committed.
class DraftFile
{
public:
    /// Fails, see `IsOpen`, for an empty path, a folder without room for a file, or a target that is a folder or
    /// read-only: the system would refuse to replace it only after all the bytes were written.
    explicit DraftFile(std::wstring target) : m_target(std::move(target))
    {
        WIN32_FILE_ATTRIBUTE_DATA earlier{};
        const bool exists = GetFileAttributesExW(m_target.c_str(), GetFileExInfoStandard, &earlier);
        m_replacesContent = exists && (earlier.nFileSizeLow != 0 || earlier.nFileSizeHigh != 0);
        if (m_target.empty())
            _Fail(ERROR_PATH_NOT_FOUND);
        else if (exists && (earlier.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
            _Fail(ERROR_ACCESS_DENIED);
        else
            _Create();
    }

    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;

    ~DraftFile()
    {
        const DWORD error = GetLastError();
        m_file.reset();
        if (!m_path.empty())
            DeleteFileW(m_path.c_str());
        SetLastError(error);
    }

    bool IsOpen() const { return m_file != nullptr; }

    const std::wstring& Target() const { return m_target; }

    /// False also when the disk took only a part of them.
    bool Write(const void* bytes, std::size_t size)
    {
        if (!_IsSound())
            return false;
        DWORD written = 0;
        if (!WriteFile(m_file.get(), bytes, static_cast<DWORD>(size), &written, nullptr))
            return _Fail(GetLastError());
        return written == size || _Fail(ERROR_DISK_FULL);
    }

    /// Waits for the disk when an earlier file would be lost at a power cut that found the new bytes still cached.
    /// With nothing to lose there is no need, which matters to a double-byte font with its hundred files.
    bool Finish()
    {
        return _IsSound() && (!m_replacesContent || FlushFileBuffers(m_file.get()) || _Fail(GetLastError()));
    }

private:
    friend class DraftCommit;

    void _Create()
    {
        const std::wstring folder = FolderOf(m_target);
        while (!m_file)
        {
            std::wstring draft = DraftName(folder);
            m_file.reset(NullIfInvalid(CreateFileW(draft.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr)));
            if (m_file)
                m_path = std::move(draft);
            else if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS)
                return void(_Fail(error));
        }
    }

    bool _IsSound() const
    {
        if (m_error == NO_ERROR && m_file)
            return true;
        SetLastError(m_error);
        return false;
    }

    /// Always false.
    bool _Fail(DWORD error)
    {
        if (m_error == NO_ERROR)
            m_error = error != NO_ERROR ? error : ERROR_WRITE_FAULT;
        SetLastError(m_error);
        return false;
    }

    std::wstring m_target;
    std::wstring m_path; ///< The draft's, until it has the target's name.
    UniqueHandle m_file;
    bool m_replacesContent = false;
    DWORD m_error = NO_ERROR; ///< The first failure.
};

#include "glyphkiln/support/OutputFile.h"

#include "corelane/system/SystemError.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>
#include <cstddef>

namespace
{
/// Small writes are gathered up to this size. A larger buffer makes the heap grow and shrink for every file.
constexpr std::size_t kBufferSize = 32 * 1024;

/// Gives an open file the name `path`, in place of any file that has it. Unlike `MoveFileEx`, this need not open the
/// file a second time, and leaves no moment in which a virus scanner could lock it.
bool RenameOpenFile(HANDLE file, const std::wstring& path)
{
    // The structure itself has room for the name's terminator.
    const std::size_t nameSize = path.size() * sizeof(wchar_t);
    Bytes storage(sizeof(FILE_RENAME_INFO) + nameSize);
    auto* request = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
    request->ReplaceIfExists = TRUE;
    request->FileNameLength = static_cast<DWORD>(nameSize);
    std::ranges::copy(path, reinterpret_cast<wchar_t*>(storage.data() + offsetof(FILE_RENAME_INFO, FileName)));
    return SetFileInformationByHandle(file, FileRenameInfo, request, static_cast<DWORD>(storage.size()));
}
} // namespace

OutputFile::OutputFile(const wchar_t* path) : m_path(path ? path : L"")
{
    m_pending.reserve(kBufferSize);
    const DWORD attributes = GetFileAttributesW(m_path.c_str());
    m_replaces = attributes != INVALID_FILE_ATTRIBUTES;
    if (m_path.empty())
        m_error = ERROR_PATH_NOT_FOUND;
    else if (m_replaces && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        m_error = ERROR_ACCESS_DENIED;
    else
        _OpenDraft();
}

OutputFile::~OutputFile()
{
    m_file.reset();
    if (!m_draft.empty())
        DeleteFileW(m_draft.c_str());
}

void OutputFile::_OpenDraft()
{
    const std::wstring folder = m_path.substr(0, m_path.find_last_of(L"\\/:") + 1);
    for (unsigned number = 0; !m_file && m_error == NO_ERROR; ++number)
    {
        std::wstring draft = folder + L"~gk" + std::to_wstring(number) + L".tmp";
        m_file.reset(NullIfInvalid(CreateFileW(draft.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)));
        if (m_file)
            m_draft = std::move(draft);
        else if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS)
            m_error = error;
    }
}

void OutputFile::Write(ByteSpan bytes)
{
    m_finished = false;
    if (!m_file || m_pending.size() + bytes.size() > kBufferSize)
    {
        _Store(m_pending);
        m_pending.clear();
    }
    if (bytes.size() > kBufferSize)
        _Store(bytes);
    else
        m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
}

void OutputFile::Finish()
{
    _ThrowIfFailed();
    if (m_finished)
        return;
    _Store(m_pending);
    m_pending.clear();

    // Bytes that are still in the cache at a power cut would cost the user both fonts. With no earlier font to lose
    // there is no need to wait for the disk, which matters to a double-byte font with its hundred files.
    if (m_replaces)
        _Check(FlushFileBuffers(m_file.get()));
    m_finished = true;
}

void OutputFile::Commit()
{
    Finish();
    _Check(RenameOpenFile(m_file.get(), m_path));
    m_draft.clear();
    _Check(CloseHandle(m_file.release()));
}

void OutputFile::_Store(ByteSpan bytes)
{
    _ThrowIfFailed();
    DWORD written = 0;
    _Check(WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));

    // A disk that fills up may take a part and still report success.
    SetLastError(ERROR_DISK_FULL);
    _Check(written == bytes.size());
}

void OutputFile::_Check(bool succeeded)
{
    if (!succeeded)
        m_error = GetLastError() != NO_ERROR ? GetLastError() : ERROR_WRITE_FAULT;
    _ThrowIfFailed();
}

void OutputFile::_ThrowIfFailed() const
{
    if (m_error == NO_ERROR)
        return;
    SetLastError(m_error);
    throw FontError::Format(L"Write the file '%s' failed: %s", m_path.c_str(), BxGetLastError().cx_str());
}

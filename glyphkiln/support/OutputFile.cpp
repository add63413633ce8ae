/*
 * Gathers small writes in memory and passes them on to a draft file. `Finish` empties the buffer
 * and completes the draft, which a `SaveCommit` then takes over. The first error is kept in
 * `m_error`, and every later store or finish throws it again.
 */
#include "glyphkiln/support/OutputFile.h"

#include "corelane/system/SystemError.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/SaveCommit.h"

#include <cstddef>

namespace
{
/// Small writes are gathered up to this size. A larger buffer makes the heap grow and shrink for every file.
constexpr std::size_t kBufferSize = 32 * 1024;
} // namespace

OutputFile::OutputFile(const wchar_t* path) : m_path(path ? path : L""), m_draft(std::make_unique<DraftFile>(m_path))
{
    m_pending.reserve(kBufferSize);
    if (!m_draft->IsOpen())
        m_error = GetLastError();
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(ByteSpan bytes)
{
    m_finished = false;
    // A file that is not open goes this way even for a tiny write, so that `_Store` throws at once
    // and not only at `Finish`. Otherwise the pending bytes go out first, which keeps the order
    // when a large block bypasses the buffer.
    if (!IsOpen() || m_pending.size() + bytes.size() > kBufferSize)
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
    _Check(m_draft->Finish());
    m_finished = true;
}

void OutputFile::Commit()
{
    SaveCommit save;
    save.Add(*this);
    save.Commit();
}

std::unique_ptr<DraftFile> OutputFile::_TakeDraft()
{
    Finish();
    // With the draft gone, this error makes later calls throw before they reach the null pointer.
    m_error = ERROR_INVALID_HANDLE;
    return std::move(m_draft);
}

void OutputFile::_Store(ByteSpan bytes)
{
    _ThrowIfFailed();
    _Check(m_draft->Write(bytes.data(), bytes.size()));
}

void OutputFile::_Check(bool succeeded)
{
    // A failure that left no error code still needs one, or `_ThrowIfFailed` would take it for
    // success.
    if (!succeeded)
        m_error = GetLastError() != NO_ERROR ? GetLastError() : ERROR_WRITE_FAULT;
    _ThrowIfFailed();
}

void OutputFile::_ThrowIfFailed() const
{
    if (m_error == NO_ERROR)
        return;
    // Other calls may have changed the thread's last error since the first failure, so it is put
    // back for the message.
    SetLastError(m_error);
    throw FontError::Format(L"Write the file '%s' failed: %s", Path().c_str(), BxGetLastError().cx_str());
}

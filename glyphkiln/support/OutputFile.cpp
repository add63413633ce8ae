#include "glyphkiln/support/OutputFile.h"

#include "glyphkiln/support/FontError.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace
{
constexpr std::size_t kBufferSize = 64 * 1024;

std::wstring Describe(int error)
{
    const std::string_view text = std::strerror(error);
    return {text.begin(), text.end()};
}

std::wstring DescribeLastSystemError()
{
    std::array<wchar_t, 256> text{};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text.data(),
                   static_cast<DWORD>(text.size()), nullptr);
    const std::wstring_view line = text.data();
    return std::wstring(line.substr(0, line.find_first_of(L"\r\n")));
}

bool CanBeReplaced(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}
} // namespace

OutputFile::OutputFile(const wchar_t* path) : m_path(path ? path : L"")
{
    if (m_path.empty())
        m_error = ENOENT;
    else if (!CanBeReplaced(m_path))
        m_error = EACCES;
    else
        OpenDraft();
}

OutputFile::~OutputFile()
{
    m_file.reset();
    if (!m_draft.empty())
        DeleteFileW(m_draft.c_str());
}

void OutputFile::OpenDraft()
{
    const std::wstring folder = m_path.substr(0, m_path.find_last_of(L"\\/:") + 1);
    int descriptor = -1;
    for (unsigned number = 0; descriptor < 0; ++number)
    {
        std::wstring draft = folder + L"~gk" + std::to_wstring(number) + L".tmp";
        descriptor =
            _wopen(draft.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0)
            m_draft = std::move(draft);
        else if (errno != EEXIST)
        {
            m_error = errno;
            return;
        }
    }

    m_file.reset(_fdopen(descriptor, "wb"));
    if (m_file)
        std::setvbuf(m_file.get(), nullptr, _IOFBF, kBufferSize);
    else
    {
        m_error = EMFILE;
        _close(descriptor);
    }
}

std::wstring OutputFile::OpenFailure() const
{
    return Describe(m_error);
}

void OutputFile::Write(ByteSpan bytes)
{
    if (m_error == 0 && !m_file)
        m_error = EBADF;
    if (m_error == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
        m_error = errno != 0 ? errno : EIO;
    if (m_error != 0)
        Fail(Describe(m_error));
}

void OutputFile::Finish()
{
    if (m_error == 0 && m_file)
    {
        // Without the flush to the disk, a power cut after the renaming could leave neither font.
        const bool stored = std::fflush(m_file.get()) == 0 && _commit(_fileno(m_file.get())) == 0;
        if (!stored || std::fclose(m_file.release()) != 0)
            m_error = errno != 0 ? errno : EIO;
    }
    if (m_error != 0)
        Fail(Describe(m_error));
}

void OutputFile::Commit()
{
    Finish();
    if (!MoveFileExW(m_draft.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING))
        Fail(DescribeLastSystemError());
    m_draft.clear();
}

void OutputFile::Fail(const std::wstring& reason) const
{
    throw FontError::Format(L"Write the file '%s' failed: %s", m_path.c_str(), reason.c_str());
}

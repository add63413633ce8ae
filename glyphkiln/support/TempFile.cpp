#include "glyphkiln/support/TempFile.h"

#include "corelane/files/FileFunctions.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/support/FontError.h"

#include <windows.h>

#include <algorithm>
#include <utility>

TempFile::TempFile(const wchar_t* failure) : m_path(BxGetTempFileName().View())
{
    if (m_path.empty())
        throw FontError(failure);
}

TempFile::TempFile(TempFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    m_path.swap(other.m_path);
    return *this;
}

TempFile::~TempFile()
{
    if (!m_path.empty())
        DeleteFileW(m_path.c_str());
}

TempFile TempFile::Holding(ByteSpan content, const wchar_t* failure)
{
    TempFile file(failure);
    if (!file.Store(content))
        throw FontError(failure);
    return file;
}

bool TempFile::StorePieces(std::initializer_list<ByteSpan> pieces) const
{
    UniqueFile file(_wfopen(Path(), L"wb"));
    const auto write = [&](ByteSpan piece) {
        return piece.empty() || std::fwrite(piece.data(), piece.size(), 1, file.get()) == 1;
    };
    return file && std::ranges::all_of(pieces, write) && std::fclose(file.release()) == 0;
}

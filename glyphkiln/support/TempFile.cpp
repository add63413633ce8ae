/*
 * Owns a temporary file through its path: whoever holds a path that is not empty deletes the file.
 * Content is written by way of an `OutputFile`.
 */
#include "glyphkiln/support/TempFile.h"

#include "corelane/files/FileFunctions.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"

#include <windows.h>

#include <utility>

TempFile::TempFile(const wchar_t* failure) : m_path(BxGetTempFileName().View())
{
    if (m_path.empty())
        throw FontError(failure);
}

// The source must end up with an empty path, or its destructor would delete the file.
TempFile::TempFile(TempFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    // The file held so far passes to `other` and is deleted along with it.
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
    // If this throws, the destructor of `file` removes the temporary file.
    if (!file.Store(content))
        throw FontError(failure);
    return file;
}

bool TempFile::StorePieces(std::initializer_list<ByteSpan> pieces) const
{
    // The run-time's streams let a full disk pass unnoticed when they close.
    try
    {
        OutputFile file(Path());
        for (ByteSpan piece : pieces)
            file.Write(piece);
        file.Commit();
        return true;
    }
    catch (const FontError&)
    {
        return false;
    }
}

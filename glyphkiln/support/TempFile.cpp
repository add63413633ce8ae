#include "glyphkiln/support/TempFile.h"

#include "glyphkiln/support/FontError.h"

#include <windows.h>

#include <utility>

TempFile::TempFile()
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"gk", 0, path))
        throw FontError(L"Create a temporary file failed.");
    m_path = path;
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

#pragma once

#include <string>

/// A new, empty file in the system's temporary folder, which is deleted with its owner.
class TempFile
{
public:
    /// Throws a `FontError` when the system cannot make one.
    TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    ~TempFile();

    const wchar_t* Path() const { return m_path.c_str(); }

private:
    std::wstring m_path;
};

#pragma once

#include "glyphkiln/support/Bytes.h"

#include <string>

/// A new, empty file in the system's temporary folder, which is deleted with its owner.
class TempFile
{
public:
    /// Throws a `FontError` with the message `failure` when the system cannot make one.
    explicit TempFile(const wchar_t* failure = L"Create a temporary file failed.");
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    ~TempFile();

    /// A file with that content; `failure` is also the message when it cannot be written.
    static TempFile Holding(ByteSpan content, const wchar_t* failure);

    const wchar_t* Path() const { return m_path.c_str(); }

    /// Replaces the content, as an `OutputFile` does; false when not all of it could be written, and then the file
    /// keeps what it held.
    [[nodiscard]] bool Store(ByteSpan content) const { return StorePieces({content}); }
    [[nodiscard]] bool StorePieces(std::initializer_list<ByteSpan> pieces) const;

private:
    std::wstring m_path;
};

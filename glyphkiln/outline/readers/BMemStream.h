#pragma once

#include "glyphkiln/support/Bytes.h"

#include <cstdint>
#include <memory>

/// A growable byte buffer with a write position. Its length is the largest position ever reached, so a writer can go
/// back to fill in a table. A buffer that would outgrow an `int` throws `std::bad_alloc`.
class BMemStream
{
public:
    BMemStream() = default;
    explicit BMemStream(int capacity);
    BMemStream(BMemStream&& other) noexcept;
    BMemStream& operator=(BMemStream&& other) noexcept;
    virtual ~BMemStream() = default;

    /// Makes room for `need` bytes in all, and for a good deal more when it has to allocate.
    void Reserve(int need);

    /// Writes at the position and advances it. `bytes` must not lie in this buffer.
    void Append(ByteSpan bytes);
    void Append(std::uint8_t byte);

    /// Moves the position, but never outside the bytes written.
    void Seek(int position);

    /// The bytes written; valid until the buffer grows.
    ByteSpan Data() const { return {m_data.get(), static_cast<std::size_t>(m_length)}; }

    int Position() const { return m_position; }
    int Capacity() const { return m_capacity; }
    int Length() const { return m_length; }

private:
    void Allocate(int capacity);

    std::unique_ptr<std::uint8_t[]> m_data;
    int m_position = 0;
    int m_capacity = 0;
    int m_length = 0;
};

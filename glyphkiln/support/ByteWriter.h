#pragma once

#include "glyphkiln/support/Bytes.h"

#include <cstddef>
#include <utility>

/// Collects bytes in memory. Numbers are big-endian unless marked `LE`, and only the low bytes of a value are
/// written: a writer checks first those that may not fit.
class ByteWriter
{
public:
    void U8(std::int64_t value) { m_bytes.push_back(static_cast<std::uint8_t>(value)); }

    /// A number of 0 to 4 bytes.
    void Unsigned(std::int64_t value, int width)
    {
        while (width-- > 0)
            U8(value >> 8 * width);
    }

    void U16(std::int64_t value) { Unsigned(value, 2); }
    void S16(std::int64_t value) { Unsigned(value, 2); }
    void U24(std::int64_t value) { Unsigned(value, 3); }
    void U32(std::int64_t value) { Unsigned(value, 4); }
    void S32(std::int64_t value) { Unsigned(value, 4); }

    void U16LE(std::int64_t value)
    {
        U8(value);
        U8(value >> 8);
    }

    void U32LE(std::int64_t value)
    {
        U16LE(value);
        U16LE(value >> 16);
    }

    void Fill(std::size_t count, std::uint8_t value) { m_bytes.resize(m_bytes.size() + count, value); }
    void Zeros(std::size_t count) { Fill(count, 0); }
    void Append(ByteSpan bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { Append(AsBytes(text)); }

    std::size_t Size() const { return m_bytes.size(); }
    ByteSpan Data() const { return m_bytes; }
    void Clear() { m_bytes.clear(); }
    Bytes Release() { return std::exchange(m_bytes, {}); }

private:
    Bytes m_bytes;
};

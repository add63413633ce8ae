#pragma once

#include "glyphkiln/support/Bytes.h"

#include <algorithm>
#include <cstddef>

/// Reads bytes that came from outside. It never leaves them: what lies past the end reads as zero, and `Ok` turns
/// false for good, so that a caller reads a whole record and asks once. Numbers are big-endian unless marked `LE`.
class ByteReader
{
public:
    explicit ByteReader(ByteSpan bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    /// The next `count` bytes, or as many as there are. They point into the reader's data.
    ByteSpan Take(std::uint64_t count)
    {
        m_ok = m_ok && count <= Remaining();
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(count, Remaining()));
        m_position += taken;
        return m_bytes.subspan(m_position - taken, taken);
    }

    ByteSpan Rest() { return Take(Remaining()); }
    void Skip(std::uint64_t count) { Take(count); }

    void Seek(std::uint64_t position)
    {
        m_position = 0;
        Skip(position);
    }

    /// Fills `target`, with zeros where the data has ended.
    void Read(std::span<std::uint8_t> target)
    {
        std::fill(std::ranges::copy(Take(target.size()), target.begin()).out, target.end(), 0);
    }

    /// The next byte without taking it; -1 at the end.
    int Peek() const { return AtEnd() ? -1 : m_bytes[m_position]; }

    std::uint8_t U8()
    {
        m_ok = m_ok && !AtEnd();
        return AtEnd() ? 0 : m_bytes[m_position++];
    }

    /// A number of 0 to 4 bytes.
    std::uint32_t Unsigned(int width)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | U8();
        return value;
    }

    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    std::int16_t S16() { return static_cast<std::int16_t>(Unsigned(2)); }
    std::uint32_t U24() { return Unsigned(3); }
    std::uint32_t U32() { return Unsigned(4); }
    std::int32_t S32() { return static_cast<std::int32_t>(Unsigned(4)); }

    std::uint16_t U16LE()
    {
        const std::uint8_t low = U8();
        return static_cast<std::uint16_t>(U8() << 8 | low);
    }

    std::uint32_t U32LE()
    {
        const std::uint32_t low = U16LE();
        return std::uint32_t{U16LE()} << 16 | low;
    }

    std::int32_t S32LE() { return static_cast<std::int32_t>(U32LE()); }

private:
    ByteSpan m_bytes;
    std::size_t m_position = 0;
    bool m_ok = true;
};

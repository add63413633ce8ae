/*
 * Keeps position <= length <= capacity throughout. An append first makes room up to its end, then
 * copies, moves the position and raises the length only if the end lies beyond it, so overwriting
 * after a seek leaves the length alone.
 */
#include "glyphkiln/outline/readers/BMemStream.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace
{
constexpr int kMaxLength = std::numeric_limits<int>::max();
constexpr int kLargestQuadrupledNeed = 0x100000;
} // namespace

BMemStream::BMemStream(int capacity)
{
    if (capacity > 0)
        Allocate(capacity);
}

BMemStream::BMemStream(BMemStream&& other) noexcept
{
    *this = std::move(other);
}

BMemStream& BMemStream::operator=(BMemStream&& other) noexcept
{
    m_data = std::move(other.m_data);
    // The counts must follow the storage: a source with no data but its old capacity would skip
    // the allocation at its next append.
    m_position = std::exchange(other.m_position, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_length = std::exchange(other.m_length, 0);
    return *this;
}

void BMemStream::Reserve(int need)
{
    if (need <= m_capacity)
        return;
    // A need of 100 bytes allocates 400. The product is formed in 64 bits and capped before it is
    // narrowed.
    const std::int64_t factor = need <= kLargestQuadrupledNeed ? 4 : 2;
    Allocate(static_cast<int>(std::min<std::int64_t>(factor * need, kMaxLength)));
}

void BMemStream::Append(ByteSpan bytes)
{
    // Subtracting avoids the overflow that position plus size could cause.
    if (std::cmp_greater(bytes.size(), kMaxLength - m_position))
        throw std::bad_alloc();

    const int end = m_position + static_cast<int>(bytes.size());
    Reserve(end);
    std::ranges::copy(bytes, m_data.get() + m_position);
    m_position = end;
    m_length = std::max(m_length, end);
}

void BMemStream::Append(std::uint8_t byte)
{
    Append(ByteSpan(&byte, 1));
}

void BMemStream::Seek(int position)
{
    m_position = std::clamp(position, 0, m_length);
}

void BMemStream::Allocate(int capacity)
{
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(capacity));
    std::ranges::copy(Data(), data.get());
    m_data = std::move(data);
    m_capacity = capacity;
}

/*
 * Adds bytes into four lanes that wrap at 256, for a span or a file; the lane position carries on
 * between calls of Add, so the size of the blocks does not matter.
 */
#include "glyphkiln/outline/readers/FileCheckSum.h"

#include <array>

namespace
{
class LaneSum
{
public:
    void Add(ByteSpan bytes)
    {
        for (const std::uint8_t byte : bytes)
            m_lanes[m_count++ % m_lanes.size()] += byte;
    }

    std::uint32_t Value() const
    {
        // The top lane is widened first, since shifting a promoted int could reach its sign bit.
        return m_lanes[0] | m_lanes[1] << 8 | m_lanes[2] << 16 | std::uint32_t{m_lanes[3]} << 24;
    }

private:
    std::array<std::uint8_t, 4> m_lanes{};
    std::size_t m_count = 0;
};
} // namespace

std::uint32_t GetCheckSum(ByteSpan bytes)
{
    LaneSum sum;
    sum.Add(bytes);
    return sum.Value();
}

std::uint32_t GetFileCheckSum(std::FILE* file)
{
    LaneSum sum;
    std::array<std::uint8_t, 0x4000> block;
    std::rewind(file);
    while (const std::size_t count = std::fread(block.data(), 1, block.size(), file))
        sum.Add(ByteSpan(block).first(count));
    std::rewind(file);
    return sum.Value();
}

#include "glyphkiln/postscript/cid/CIDRanges.h"

#include <algorithm>
#include <utility>

namespace
{
/// After so many, the last code space range takes all the codes that are left.
constexpr std::size_t kMaxPartedCodeSpaces = 10;

constexpr int kLastCMapCode = 0xFFFF;

unsigned Step(int from, int to)
{
    return static_cast<unsigned>(to) - static_cast<unsigned>(from);
}

/// Takes each byte from `a` or `b`, as `pick` chooses.
template <class Pick>
std::uint32_t PickBytes(std::uint32_t a, std::uint32_t b, Pick pick)
{
    std::uint32_t bytes = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes |= pick(a >> shift & 0xFFu, b >> shift & 0xFFu) << shift;
    return bytes;
}

std::uint32_t LowerBytes(std::uint32_t a, std::uint32_t b)
{
    return PickBytes(a, b, [](std::uint32_t x, std::uint32_t y) { return std::min(x, y); });
}

std::uint32_t HigherBytes(std::uint32_t a, std::uint32_t b)
{
    return PickBytes(a, b, [](std::uint32_t x, std::uint32_t y) { return std::max(x, y); });
}
} // namespace

void CodeBytes::Include(int code)
{
    m_low = LowerBytes(m_low, static_cast<std::uint32_t>(code));
    m_high = HigherBytes(m_high, static_cast<std::uint32_t>(code));
}

void CodeBytes::Include(const CodeBytes& other)
{
    m_low = LowerBytes(m_low, other.m_low);
    m_high = HigherBytes(m_high, other.m_high);
}

CodeSpaceRange CodeBytes::Range() const
{
    return {static_cast<int>(m_low), static_cast<int>(m_high)};
}

void CIDRangeBuilder::Add(int code, int cid)
{
    const unsigned gap = Step(m_previousCode, code);
    if (!std::exchange(m_started, true))
    {
        m_spaceStart = code;
    }
    else if (m_previousCode > 0 && gap > m_maxGap && m_spaces.size() < kMaxPartedCodeSpaces)
    {
        m_spaces[m_spaceStart].Include(std::exchange(m_space, {}));
        m_spaceStart = code;
    }
    // The code space bounds each byte of a code on its own, so the range widens at each place to take the code.
    m_space.Include(code);

    // An interpreter reads a range byte by byte, so it must not cross into the next high byte.
    const bool followsOn = gap == 1 && code >> 8 == m_previousCode >> 8;
    if (followsOn && m_previousCID > 0 && Step(m_previousCID, cid) == 1)
        m_result.ranges.back().high = code;
    else if (cid > 0)
        m_result.ranges.push_back({code, code, cid});

    m_previousCode = code;
    m_previousCID = cid;
}

CIDRanges CIDRangeBuilder::Finish(int firstCode, int lastCode)
{
    if (m_spaces.empty())
    {
        m_space.Include(firstCode);
        m_space.Include(lastCode);
        m_spaces[firstCode] = m_space;
    }
    else
    {
        m_spaces[m_spaceStart].Include(m_space);
    }

    for (const auto& [start, bytes] : m_spaces)
        m_result.codeSpace.push_back(bytes.Range());
    return std::move(m_result);
}

CIDRanges GroupCIDRanges(const std::map<int, int>& codes)
{
    if (codes.empty())
        return {};

    CIDRangeBuilder builder;
    for (const auto& [code, cid] : codes)
        builder.Add(code, cid);
    return builder.Finish(codes.begin()->first, codes.rbegin()->first);
}

bool IsCMapCode(int code)
{
    return code >= 0 && code <= kLastCMapCode;
}

FontError CodeOutsideCMap(int code, const wchar_t* cmapName)
{
    // As the bytes of the code: a loaded code of four bytes may have come out negative.
    return FontError::Format(L"The cmap '%s' has the code 0x%X, outside 0x0000 to 0xFFFF.", cmapName,
                             static_cast<unsigned>(code));
}

#include "glyphkiln/postscript/cid/CIDRanges.h"

#include <utility>

namespace
{
/// After so many, the last code space range takes all the codes that are left.
constexpr std::size_t kMaxPartedCodeSpaces = 10;

unsigned Step(int from, int to)
{
    return static_cast<unsigned>(to) - static_cast<unsigned>(from);
}
} // namespace

void CIDRangeBuilder::Add(int code, int cid)
{
    const unsigned gap = Step(m_previousCode, code);
    if (!std::exchange(m_started, true))
    {
        m_spaceStart = code;
    }
    else if (m_previousCode > 0 && gap > m_maxGap && m_result.codeSpace.size() < kMaxPartedCodeSpaces)
    {
        m_result.codeSpace[m_spaceStart] = m_previousCode;
        m_spaceStart = code;
    }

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
    if (m_result.codeSpace.empty())
        m_result.codeSpace[firstCode] = lastCode;
    else
        m_result.codeSpace[m_spaceStart] = m_previousCode;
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

#pragma once

// From single codes to the ranges that a CMap lists.

#include "glyphkiln/outline/readers/TCMapCIDRange.h"

#include <map>
#include <vector>

struct CIDRanges
{
    std::vector<TCMapCIDRange> ranges;
    std::map<int, int> codeSpace; ///< first code to last code
};

/// Groups codes, in the order in which they come, into runs of consecutive codes with consecutive CIDs.
class CIDRangeBuilder
{
public:
    static constexpr unsigned kDefaultMaxGap = 0x100;

    /// A step of more than `maxGap` from one code to the next starts a new code space range.
    explicit CIDRangeBuilder(unsigned maxGap = kDefaultMaxGap) : m_maxGap(maxGap) {}

    /// A code whose CID is not positive belongs to the code space, but to no run.
    void Add(int code, int cid);

    /// A code space that no gap has parted runs from `firstCode` to `lastCode`.
    CIDRanges Finish(int firstCode, int lastCode);

private:
    unsigned m_maxGap;
    CIDRanges m_result;
    bool m_started = false;
    int m_spaceStart = 0;
    int m_previousCode = 0;
    int m_previousCID = 0;
};

/// The ranges of a map from code to CID; none of either kind for an empty one.
CIDRanges GroupCIDRanges(const std::map<int, int>& codes);

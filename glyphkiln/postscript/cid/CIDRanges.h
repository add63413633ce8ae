#pragma once

// From single codes to the ranges that a CMap lists.

#include "glyphkiln/outline/readers/TCMapCIDRange.h"
#include "glyphkiln/support/FontError.h"

#include <cstdint>
#include <map>
#include <vector>

/// Holds every code whose bytes each lie between the bytes of `low` and `high` at the same place.
struct CodeSpaceRange
{
    int low = 0;
    int high = 0;

    bool operator==(const CodeSpaceRange&) const = default;
};

struct CIDRanges
{
    std::vector<TCMapCIDRange> ranges;
    std::vector<CodeSpaceRange> codeSpace; ///< in ascending order of the codes that they start from
};

/// The lowest and the highest byte that some codes have at each place.
class CodeBytes
{
public:
    void Include(int code);
    void Include(const CodeBytes& other);

    /// The smallest code space range that holds every code included; only once one is.
    CodeSpaceRange Range() const;

private:
    std::uint32_t m_low = UINT32_MAX;
    std::uint32_t m_high = 0;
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

    /// A code space that no gap has parted holds the codes added and also `firstCode` and `lastCode`.
    CIDRanges Finish(int firstCode, int lastCode);

private:
    unsigned m_maxGap;
    CIDRanges m_result;
    std::map<int, CodeBytes> m_spaces; ///< by the code that each starts from
    CodeBytes m_space;                 ///< the codes of the code space range that is still open
    bool m_started = false;
    int m_spaceStart = 0;
    int m_previousCode = 0;
    int m_previousCID = 0;
};

/// The ranges of a map from code to CID; none of either kind for an empty one.
CIDRanges GroupCIDRanges(const std::map<int, int>& codes);

/// Whether a CMap written here can hold the code. Codes are printed with four hexadecimal digits, so that one of
/// more than two bytes would be read as another code.
bool IsCMapCode(int code);

/// The failure of a save that was to write `code` into the CMap `cmapName`, which cannot hold it.
FontError CodeOutsideCMap(int code, const wchar_t* cmapName);

#pragma once

// What `MakeOutlineConcise` knows about each line and curve, and about its joint with the next one of its contour.

#include "glyphkiln/postscript/core/TGlyph.h"

#include <array>
#include <cstdint>

/// The square of the distance within which points count as lying on a straight line.
inline constexpr double kFlatness2 = 1.5 * 1.5;

struct TEntryFrame
{
    using Flags = std::uint32_t;

    // Where the chord points. One that follows an axis is in both quadrants beside it.
    static constexpr Flags kUpLeft = 0x1;
    static constexpr Flags kUpRight = 0x2;
    static constexpr Flags kDownRight = 0x4;
    static constexpr Flags kDownLeft = 0x8;
    static constexpr Flags kQuadrants = 0xF;

    /// The same four bits again, for a chord that nearly follows an axis, as if it did so exactly.
    static constexpr int kIdealQuadrantShift = 4;

    // The ways in which this entry and the next might become one, from the least welcome to the most.
    static constexpr Flags kJoinAsLine = 0x100;
    static constexpr Flags kJoinIgnoring = 0x200;  ///< with one outer tangent ignored; reserved, nothing sets it
    static constexpr Flags kJoinIdealised = 0x400; ///< with one outer tangent turned onto its axis
    static constexpr Flags kJoinFlattened = 0x800; ///< with one outer tangent turned onto its chord
    static constexpr Flags kJoinExactly = 0x1000;
    static constexpr Flags kJoinInOwnQuadrants = kJoinIgnoring | kJoinFlattened | kJoinExactly;
    static constexpr Flags kJoinAsCurve = kJoinInOwnQuadrants | kJoinIdealised;

    // Which of the two has to give way for that.
    static constexpr Flags kIgnoreFirst = 0x2000;
    static constexpr Flags kIgnoreSecond = 0x4000;
    static constexpr Flags kIdealiseFirst = 0x8000;
    static constexpr Flags kIdealiseSecond = 0x10000;
    static constexpr Flags kFlattenFirst = 0x20000;
    static constexpr Flags kFlattenSecond = 0x40000;

    static constexpr Flags kNearlyVertical = 0x100000;
    static constexpr Flags kNearlyHorizontal = 0x200000;
    static constexpr Flags kNearlyFlat = 0x400000;
    static constexpr Flags kDotsValid = 0x1000000;

    PathPoint d;                     ///< the chord
    double sin2 = 0;                 ///< the squared sine of the corner at the joint
    double len2 = 0;                 ///< the squared length of the chord
    std::array<PathPoint, 3> dots{}; ///< see `GetReferenceDots`
    Flags flags = 0;
    IntPathPoint isd; ///< the signs of the chord

    /// Whether any of the bits is set.
    bool Has(Flags bits) const { return (flags & bits) != 0; }

    Flags Quadrants(bool idealised) const { return flags >> (idealised ? kIdealQuadrantShift : 0) & kQuadrants; }
};

/// Fills the entry's frame anew, with no way to join yet. The entry and its successor need their `EntryTangents`.
void BuildEntryFrame(TPathEntry& entry);

/// Adds to the entry's frame the ways to join it with its successor, whose frame must have been built too.
void MatchEntryFrames(TPathEntry& entry);

/// The points at a quarter, half and three quarters of the entry, which its frame remembers.
const std::array<PathPoint, 3>& GetReferenceDots(TPathEntry& entry);

/// A copy of the entry, to stand at the start or the end of a run, with another control point on that side. It has its
/// tangents set; those of a line stay what they were.
TPathEntry WithFirstControl(const TPathEntry& entry, PathPoint control);
TPathEntry WithSecondControl(const TPathEntry& entry, PathPoint control);

/// Neighbouring entries of one contour, which are to become one.
struct EntryRun
{
    TPathEntry* first;
    TPathEntry* last;

    bool IsWholeContour() const { return last->frwd == first; }

    /// Lets `first` end where the run does, and removes the others. A `bookmark` on one of those moves to `first`.
    void Collapse(TGlyph& glyph, TPathEntry*& bookmark);
};

#pragma once

#include "glyphkiln/postscript/core/TPathEntry.h"

#include <cstdint>
#include <string>
#include <vector>

/// One edge of a stem.
struct TStem
{
    // The bits of `flags`. Sorting relies on kEnd < kFlat < kZone.
    static constexpr int kEnd = 0x01;     ///< comes from the end of a line: the lowest priority
    static constexpr int kFlat = 0x02;    ///< comes from a flat segment
    static constexpr int kZone = 0x04;    ///< no real edge, but the limit of a blue zone
    static constexpr int kUp = 0x08;      ///< the black area lies above or to the right
    static constexpr int kStem3 = 0x20;   ///< the first of the six edges of a three-stem group
    static constexpr int kBlue = 0x40;    ///< lies inside a blue zone
    static constexpr int kTopZone = 0x80; ///< the zone is a top zone

    std::int16_t value = 0;         ///< y of a horizontal edge, x of a vertical one
    std::int16_t origin = 0;        ///< the other coordinate of the point that defines the edge
    const TPathEntry* ge = nullptr; ///< the entry that starts at that point
    std::int16_t from = 0;          ///< the range of the other coordinate over which the edge runs
    std::int16_t to = 0;
    std::int16_t flags = 0;

    bool IsEnd() const { return (flags & kEnd) != 0; }
    bool IsZone() const { return (flags & kZone) != 0; }
    bool IsUp() const { return (flags & kUp) != 0; }
    bool IsBlue() const { return (flags & kBlue) != 0; }
    bool IsTopZone() const { return (flags & kTopZone) != 0; }
};

/// One stem of a hint substitution group.
struct TStemBounds
{
    std::int16_t low = 0;
    std::int16_t high = 0;
    bool isvert = false;

    bool operator==(const TStemBounds&) const = default;
};

struct TKernPair
{
    int id = 0;    ///< the second glyph's place in the glyph list
    int value = 0; ///< in output units
};

/// One glyph of a conversion. "Font units" are the source's; "output units" are 1/1000 em.
struct TGlyph
{
    // The bits of `flags`.
    static constexpr std::int16_t kUsed = 1;  ///< the glyph is written
    static constexpr std::int16_t kFloat = 2; ///< its path has not been rounded yet

    int code = -1;
    int code2 = -1;
    int glyphIndex = 0; ///< in the source font
    std::string name;   ///< as the source gives it
    std::string psName; ///< as it is written: see `AssignPSNames`

    // In font units
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    int lsb = 0;
    int pathLength = 0; ///< the number of points of the source's outline; 0 for a glyph without one
    std::int16_t width = 0;

    std::int16_t flags = kUsed | kFloat;

    // The path, in output units: see GlyphPath.h
    TPathEntry* entries = nullptr;
    TPathEntry* lastEntry = nullptr;
    TPathEntry* openContour = nullptr; ///< the first drawing entry of the contour being built
    PathEntryPool pool;

    // In output units
    int oldWidth = 0; ///< `scaledWidth` as it was before the kerning was loaded
    int scaledWidth = 0;
    int metricTop = 0;
    int metricBottom = 0; ///< the depth below the baseline
    int metricAdvance = 0;
    int metricLeft = 0;
    std::uint16_t metricWidth = 0;
    int metricHeight = 0;

    /// The pairs in which this glyph comes first.
    std::vector<TKernPair> kern;

    /// The main stems, as pairs of a lower and an upper edge.
    std::vector<TStem> hstems;
    std::vector<TStem> vstems;

    /// The stems of all hint substitution groups, and for each group the index behind its last one.
    std::vector<TStemBounds> sbstems;
    std::vector<std::int16_t> nsbs;
    int firstSubr = 0;

    /// The lowest and the highest y of the path, and whether each lies on a horizontal line.
    int rymin = 0;
    int rymax = 0;
    bool flatymin = false;
    bool flatymax = false;

    bool IsUsed() const { return (flags & kUsed) != 0; }
};

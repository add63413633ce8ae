#pragma once

// What the Type 1 and the CID-keyed drawing do alike.

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/geometry/Rounding.h"

#include <algorithm>

/// The cell in which a glyph is centred, and its baseline.
struct GlyphCell
{
    GlyphCell(const BRectD& box, double ascenderRatio)
        : x(RoundToInt(box.x)), width(RoundToInt(box.width)),
          baseline(TruncateToInt(box.y + box.height * ascenderRatio))
    {
    }

    int x;
    int width;
    int baseline;
};

/// Where a new glyph goes in a list of `count`: at the end for a negative wish, and never before the missing glyph.
inline int InsertionPosition(int wish, int count)
{
    return wish < 0 ? count : std::min(std::max(wish, 1), count);
}

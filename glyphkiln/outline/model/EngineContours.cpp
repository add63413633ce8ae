// The members of BOlContours that go through the font engine's form of an outline.

#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/EngineOutline.h"
#include "glyphkiln/outline/model/TOlOutline.h"

#include <cstdint>
#include <span>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{

// The advance given to the scratch glyph in `Bold`, which reads back only the outline.
constexpr int kAnyAdvance = 1000;

// The tag is already reduced by `FT_CURVE_TAG`, so it compares directly with the engine's
// constants.
struct TaggedPoint
{
    BPoint point;
    int tag;
};

BPoint Midpoint(const BPoint& a, const BPoint& b)
{
    // The sum is taken in 64 bits, as two large coordinates could overflow an `int`. Halves are
    // cut toward zero: -3 and 0 give -1.
    return {static_cast<int>((std::int64_t{a.x} + b.x) / 2), static_cast<int>((std::int64_t{a.y} + b.y) / 2)};
}

TOlNode& AddNodeAt(BOlContour& contour, const BPoint& point)
{
    return contour.AddNode({point.x, point.y});
}

/// Adds the contour's first node and returns the points that are still to be walked.
std::span<const TaggedPoint> StartContour(BOlContour& contour, std::span<const TaggedPoint> points)
{
    // Controls are hung on the node before them, so the walk needs a node on the curve first. If
    // the contour opens with a conic control, its last point serves when that is on the curve, and
    // is then taken off the end. Otherwise the start is the middle of the two controls: (0, 0) and
    // (10, 0) give (5, 0).
    if (points.front().tag != FT_CURVE_TAG_CONIC)
    {
        AddNodeAt(contour, points.front().point);
        return points.subspan(1);
    }
    if (points.back().tag == FT_CURVE_TAG_ON)
    {
        AddNodeAt(contour, points.back().point);
        return points.first(points.size() - 1);
    }
    AddNodeAt(contour, Midpoint(points.front().point, points.back().point));
    return points;
}

/// Ends early, with what it has, at a point whose tag makes no sense in its place.
BOlContour ContourFrom(std::span<const TaggedPoint> all)
{
    BOlContour contour;
    const std::span<const TaggedPoint> points = StartContour(contour, all);
    const auto hasTag = [&](std::size_t i, int tag) { return i < points.size() && points[i].tag == tag; };

    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const BPoint& point = points[i].point;
        if (hasTag(i, FT_CURVE_TAG_ON))
        {
            AddNodeAt(contour, point);
        }
        else if (hasTag(i, FT_CURVE_TAG_CONIC))
        {
            // Only `back` is set, which makes the segment quadratic. Two conic controls in a row
            // imply a node halfway between them; a point on the curve is added by the next turn.
            // After the last control nothing is added, as the segment closes on the first node.
            contour.back()->SetBack(point);
            if (hasTag(i + 1, FT_CURVE_TAG_CONIC))
                AddNodeAt(contour, Midpoint(point, points[i + 1].point));
            else if (!hasTag(i + 1, FT_CURVE_TAG_ON))
                break;
        }
        else if (hasTag(i, FT_CURVE_TAG_CUBIC) && hasTag(i + 1, FT_CURVE_TAG_CUBIC))
        {
            contour.back()->SetBack(point);
            // Two controls at the very end belong to the closing curve, so the first node takes
            // the second of them as its `front`.
            TOlNode& end = i + 2 < points.size() ? AddNodeAt(contour, points[i + 2].point) : *contour.front();
            end.SetFront(points[i + 1].point);
            i += 2;
        }
        else
        {
            break;
        }
    }
    return contour;
}

} // namespace

void BOlContours::FromOutline(const FT_Outline* outline)
{
    if (!outline)
        return;

    // The engine stores the index of each contour's last point: ends of 3 and 7 mean points 0 to 3
    // and 4 to 7.
    int first = 0;
    for (int c = 0; c < outline->n_contours; ++c)
    {
        const int last = outline->contours[c];
        if (last < 0 || last >= outline->n_points)
            return;

        std::vector<TaggedPoint> points;
        for (int i = first; i <= last; ++i)
            points.push_back({{outline->points[i].x, outline->points[i].y}, FT_CURVE_TAG(outline->tags[i])});
        first = last + 1;

        if (points.empty())
            continue;
        if (points.front().tag == FT_CURVE_TAG_CUBIC)
            return;
        Union(ContourFrom(points));
    }
}

int BOlContours::FromGlyphIndex(void* face, unsigned glyph, int& left)
{
    Clear();
    // A failed load needs no branch: null adds no contours and gives an all-zero box, so `left`
    // and the result are 0.
    const FT_Outline* outline = LoadUnscaledOutline(static_cast<FT_Face>(face), glyph);
    FromOutline(outline);
    const BRect box = GetOutlineCBox(outline);
    left = box.x;
    return box.width;
}

void BOlContours::Bold(int strength)
{
    TOlOutline glyph;
    glyph.SaveContours(*this, kAnyAdvance, {}, {});
    FT_Outline_Embolden(glyph.outline, strength);

    BOlContours bold;
    bold.FromOutline(glyph.outline);
    // The import can stop early or skip a contour. The exchange below pairs contours by index, so
    // on a different count the shapes stay as they were.
    if (bold.Count() != Count())
        return;
    for (int i = 0; i < Count(); ++i)
        at(i)->swap(*bold[i]);
}

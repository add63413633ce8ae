/*
 * Edits, measures and cuts one closed ring of nodes. A node's front control point shapes the
 * segment that arrives at it and its back one the segment that leaves, and a segment is read from
 * one node to the next, wrapping from the last to the first. Moves go through one mapping helper
 * that rounds to whole units; direction and cutting work on the plain polygon of the nodes, while
 * the boxes also take in control points or curve samples. Cutting rebuilds pieces as new contours
 * whose nodes are copies.
 */
#include "glyphkiln/outline/model/BOlContour.h"

#include "corelane/geometry/BGeometry.h"
#include "corelane/strings/BNumberUtil.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"

#include <algorithm>
#include <cfloat>
#include <utility>

namespace
{

// Taken per curve by GetBBox: more samples bring the box closer to the true extremes, at a cost
// for each curve.
constexpr int kBoxSamples = 15;

/// Replaces every node's point and control points by `map(point)`.
template <typename Map>
void MapPoints(BOlContour& contour, Map map)
{
    for (TOlNode* node : contour)
    {
        const BPoint moved = map(node->Point());
        node->x = moved.x;
        node->y = moved.y;
        for (BPoint* control : {node->front, node->back})
            if (control)
                *control = map(*control);
    }
}

BPointDArray NodePolygon(const BOlContour& contour)
{
    BPointDArray polygon;
    for (const TOlNode* node : contour)
        polygon.push_back(ToPointD(node->Point()));
    return polygon;
}

Extent ControlExtent(const BOlContour& contour)
{
    Extent extent;
    for (const TOlNode* node : contour)
    {
        // The count constructor leaves null places, which are passed over here; NodePolygon and
        // MapPoints need every place filled.
        if (!node)
            continue;
        extent.Add(ToPointD(node->Point()));
        for (const BPoint* control : {node->front, node->back})
            if (control)
                extent.Add(ToPointD(*control));
    }
    return extent;
}

using Corner = TSplitVertex<double>;

TOlNode NodeAt(const Corner& corner, const BOlContour& whole)
{
    const BPoint point = RoundPoint(corner.point);
    TOlNode node(point.x, point.y);
    // A corner that was a node gets its control points back; a crossing is a new point and has
    // none to copy.
    if (corner.source != Corner::kCrossing)
    {
        node.SetFront(whole[corner.source]->Front());
        node.SetBack(whole[corner.source]->Back());
    }
    return node;
}

bool Coincide(const BPointD& a, const BPointD& b)
{
    return BNumberUtil::Equals(a.x, b.x) && BNumberUtil::Equals(a.y, b.y);
}

/// A cut through a node repeats it; such repeats are left out.
BOlContour PieceFrom(const BGeometryD::Ring& ring, const BOlContour& whole)
{
    BOlContour piece;
    const Corner* kept = nullptr;
    for (const Corner& corner : ring)
    {
        const TOlNode node = NodeAt(corner, whole);
        // Both tests must hold: distinct corners can round to the same unit, and they stay. Only
        // neighbours are compared, not the last corner with the first.
        if (kept && Coincide(kept->point, corner.point) && node == *piece.back())
            continue;
        piece.AddNode(node);
        kept = &corner;
    }
    return piece;
}

} // namespace

BOlContour::BOlContour(int count)
{
    // A negative count gives an empty contour instead of turning into a huge unsigned size.
    resize(std::max(count, 0));
}

int BOlContour::Count() const
{
    return static_cast<int>(size());
}

void BOlContour::Clear()
{
    RemoveAll();
}

void BOlContour::Assign(const BOlContour& other)
{
    if (this != &other)
        *this = other;
}

bool BOlContour::Equals(const BOlContour& other) const
{
    return std::ranges::equal(*this, other, [](const TOlNode* a, const TOlNode* b) { return *a == *b; });
}

TOlNode& BOlContour::AddNode(const TOlNode& node)
{
    return Emplace(node);
}

void BOlContour::RemoveNode(int index)
{
    // at() throws on a bad index before anything has changed.
    delete at(index);
    erase(begin() + index);
}

TOlNode& BOlContour::NodeAfter(int index) const
{
    return *at(index == Count() - 1 ? 0 : index + 1);
}

void BOlContour::Offset(int dx, int dy)
{
    const BPointD shift = ToPointD({dx, dy});
    MapPoints(*this, [&](const BPoint& point) { return RoundPoint(ToPointD(point) + shift); });
}

void BOlContour::Transform(const BMatrix& matrix)
{
    MapPoints(*this, [&](const BPoint& point) {
        const auto x = static_cast<float>(point.x);
        const auto y = static_cast<float>(point.y);
        return RoundPoint({matrix.m11 * x + matrix.m21 * y + matrix.dx, matrix.m12 * x + matrix.m22 * y + matrix.dy});
    });
}

void BOlContour::Reverse()
{
    for (TOlNode* node : *this)
        std::swap(node->front, node->back);
    // The first node keeps its place, so A B C D becomes A D C B. The guard keeps begin() + 1
    // valid.
    if (!empty())
        std::reverse(begin() + 1, end());
}

bool BOlContour::SetStart(const TOlNode* node)
{
    const auto start = std::ranges::find(*this, node);
    if (start == end())
        return false;
    // Only the pointers move, so node addresses held elsewhere stay good.
    std::rotate(begin(), start, end());
    return true;
}

bool BOlContour::IsClockwise() const
{
    return BGeometryD::PolygonIsClockwise(NodePolygon(*this));
}

void BOlContour::Normalize()
{
    if (Count() < 2)
        return;
    for (int i = 0; i < Count(); ++i)
    {
        const Segment segment = SegmentAfter(*this, i);
        if (!segment.IsQuadratic())
            continue;
        const auto [leaving, arriving] = segment.CubicControls();
        // These two control points belong to this segment alone, so converting it leaves its
        // neighbours as they were.
        at(i)->SetBack(RoundPoint(leaving));
        NodeAfter(i).SetFront(RoundPoint(arriving));
    }
}

BRect BOlContour::GetCBox() const
{
    return ControlExtent(*this).ToRect();
}

BRect BOlContour::GetBBox() const
{
    // Rounding can put a sample a hair outside the control box, which cutting would turn into a whole unit.
    const Extent limits = ControlExtent(*this);
    Extent extent;
    for (int i = 0; i < Count(); ++i)
    {
        const TOlNode* from = at(i);
        // With four nodes, i = 3 pairs with node 0; a lone node is paired with itself.
        const TOlNode* to = at((i + 1) % Count());
        if (from)
            extent.Add(ToPointD(from->Point()));
        if (!from || !to)
            continue;
        if (const Segment segment{*from, *to}; segment.IsCurved())
            for (const BPointD& sample : segment.Samples(kBoxSamples))
                extent.Add(limits.Clamp(sample));
    }
    return extent.ToRect();
}

bool BOlContour::SplitPolygon(BOlContours& out) const
{
    const auto rings = BGeometryD::SplitIntoRings(NodePolygon(*this), FLT_EPSILON);
    if (rings.size() < 2)
    {
        out.Add(*this);
        return false;
    }

    // This contour may be one of `out`'s own, so that list is replaced last.
    BOlContours pieces;
    for (const BGeometryD::Ring& ring : rings)
        pieces.Union(PieceFrom(ring, *this));
    // `pieces` now holds the old contours and frees them on return, perhaps this one too, so no
    // member may be used after the swap.
    out.swap(pieces);
    return true;
}

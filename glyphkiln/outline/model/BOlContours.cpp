#include "glyphkiln/outline/model/BOlContours.h"

#include "corelane/system/Handles.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

constexpr int kNotDefBearing = 20;
constexpr int kNotDefStroke = 20;
constexpr int kNotDefTop = 625;
constexpr int kNotDefInnerTop = 600;

/// Filling takes time for each scan line that an edge crosses, visible or not. This is a glyph of fifty upright
/// strokes, printed 10,000 dots high; a damaged one can keep GDI busy for minutes.
constexpr double kMaxScanLineCrossings = 1'000'000;

BRect UniteBoxes(const BOlContours& contours, BRect (BOlContour::*boxOf)() const)
{
    if (contours.Count() == 1)
        return (contours.front()->*boxOf)();

    Extent extent;
    for (const BOlContour* contour : contours)
    {
        const BRect box = (contour->*boxOf)();
        if (box.width == 0 || box.height == 0)
            continue;
        const BPointD corner = ToPointD({box.x, box.y});
        extent.Add(corner);
        extent.Add(corner + ToPointD({box.width, box.height}));
    }
    return extent.ToRect();
}

BOlContour PolygonContour(std::initializer_list<BPoint> corners)
{
    BOlContour contour;
    for (const BPoint& corner : corners)
        contour.AddNode({corner.x, corner.y});
    return contour;
}

/// How far the outline goes up and down in all, at most.
double VerticalTravel(const BOlContours& contours)
{
    double travel = 0;
    for (const BOlContour* contour : contours)
    {
        for (int i = 0; i < contour->Count(); ++i)
        {
            const TOlNode& from = *(*contour)[i];
            const TOlNode& to = contour->NodeAfter(i);
            const double leaving = from.Back().value_or(from.Point()).y;
            const double arriving = to.Front().value_or(to.Point()).y;
            travel += std::abs(leaving - from.y) + std::abs(arriving - leaving) + std::abs(to.y - arriving);
        }
    }
    return travel;
}

void TracePath(HDC dc, const BOlContour& contour, const BPointF& origin, double scale)
{
    const auto toDevice = [&](const BPointD& point) {
        return POINT{RoundToInt(origin.x + point.x * scale), RoundToInt(origin.y - point.y * scale)};
    };

    const POINT start = toDevice(ToPointD(contour.front()->Point()));
    MoveToEx(dc, start.x, start.y, nullptr);
    for (int i = 0; i < contour.Count(); ++i)
    {
        const Segment segment = SegmentAfter(contour, i);
        const POINT end = toDevice(ToPointD(segment.to.Point()));
        if (segment.IsCurved())
        {
            const auto [leaving, arriving] = segment.CubicControls();
            const POINT curve[] = {toDevice(leaving), toDevice(arriving), end};
            PolyBezierTo(dc, curve, std::size(curve));
        }
        else
        {
            LineTo(dc, end.x, end.y);
        }
    }
}

} // namespace

int BOlContours::Count() const
{
    return static_cast<int>(size());
}

void BOlContours::Clear()
{
    RemoveAll();
}

void BOlContours::Assign(const BOlContours& other)
{
    if (this != &other)
        *this = other;
}

bool BOlContours::Equals(const BOlContours& other) const
{
    return std::ranges::equal(*this, other, [](const BOlContour* a, const BOlContour* b) { return a->Equals(*b); });
}

void BOlContours::Add(const BOlContour& contour)
{
    Emplace(contour);
}

void BOlContours::Add(const BOlContours& contours)
{
    // By index and to a fixed count, since a list may be added to itself.
    const int count = contours.Count();
    for (int i = 0; i < count; ++i)
        Add(*contours[i]);
}

void BOlContours::Union(const BOlContour& contour)
{
    if (contour.Count() >= 2)
        Add(contour);
}

void BOlContours::GetNodeIndex(const TOlNode* node, int& contourIndex, int& nodeIndex) const
{
    for (contourIndex = 0; contourIndex < Count(); ++contourIndex)
    {
        const BOlContour& contour = *at(contourIndex);
        nodeIndex = static_cast<int>(std::ranges::find(contour, node) - contour.begin());
        if (nodeIndex < contour.Count())
            return;
    }
    contourIndex = nodeIndex = -1;
}

void BOlContours::Offset(int dx, int dy)
{
    for (BOlContour* contour : *this)
        contour->Offset(dx, dy);
}

void BOlContours::Transform(const BMatrix& matrix)
{
    for (BOlContour* contour : *this)
        contour->Transform(matrix);
}

void BOlContours::Reverse()
{
    for (BOlContour* contour : *this)
        contour->Reverse();
}

void BOlContours::Normalize()
{
    for (BOlContour* contour : *this)
        contour->Normalize();
}

void BOlContours::Italic(double slant)
{
    Transform({.m21 = static_cast<float>(slant)});
}

BRect BOlContours::GetCBox() const
{
    return UniteBoxes(*this, &BOlContour::GetCBox);
}

BRect BOlContours::GetBBox() const
{
    return UniteBoxes(*this, &BOlContour::GetBBox);
}

void BOlContours::CreateNotDef(int width)
{
    constexpr int outerLeft = kNotDefBearing;
    constexpr int innerLeft = kNotDefBearing + kNotDefStroke;
    const int outerRight = TruncateToInt(static_cast<double>(width) - outerLeft);
    const int innerRight = TruncateToInt(static_cast<double>(width) - innerLeft);

    Clear();
    Add(PolygonContour({{outerLeft, 0}, {outerRight, 0}, {outerRight, kNotDefTop}, {outerLeft, kNotDefTop}}));
    Add(PolygonContour({{innerLeft, kNotDefStroke},
                        {innerLeft, kNotDefInnerTop},
                        {innerRight, kNotDefInnerTop},
                        {innerRight, kNotDefStroke}}));
}

void BOlContours::PrintHCenter(HDC dc, double scale, int glyphWidth, int glyphLeft, int cellLeft, int cellWidth,
                               int baseline) const
{
    if (VerticalTravel(*this) * std::abs(scale) > kMaxScanLineCrossings)
        return;

    const BPointF origin{static_cast<float>(cellLeft + (cellWidth - glyphWidth * scale) * 0.5 - glyphLeft * scale),
                         static_cast<float>(baseline)};

    const int oldFillMode = SetPolyFillMode(dc, WINDING);
    BeginPath(dc);
    for (const BOlContour* contour : *this)
        if (!contour->empty())
            TracePath(dc, *contour, origin, scale);
    EndPath(dc);

    const ScopedSelect black(dc, GetStockObject(BLACK_BRUSH));
    FillPath(dc);
    SetPolyFillMode(dc, oldFillMode);
}

#include "glyphkiln/outline/model/BOlContours.h"

#include "corelane/system/Handles.h"
#include "glyphkiln/outline/model/ClipBox.h"
#include "glyphkiln/outline/model/DeviceMapping.h"
#include "glyphkiln/outline/model/DevicePath.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace
{

constexpr int kNotDefBearing = 20;
constexpr int kNotDefStroke = 20;
constexpr int kNotDefTop = 625;
constexpr int kNotDefInnerTop = 600;

/// Filling takes time for each scan line that an edge crosses. This is a glyph of fifty upright strokes, printed
/// 10,000 dots high; a damaged one can keep GDI busy for minutes.
constexpr double kMaxScanLineCrossings = 1'000'000;

/// The edges just outside the clip box still decide the pixels along its sides.
constexpr double kClipMargin = 2;

/// Coordinates that GDI takes in a path, logical or in device pixels: beyond them it may wrap, or divide by zero.
constexpr double kMaxPathCoordinate = 1 << 27;

bool IsWithinPathCoordinates(const BRectD& box)
{
    return box.x >= -kMaxPathCoordinate && box.y >= -kMaxPathCoordinate && box.Right() <= kMaxPathCoordinate &&
           box.Bottom() <= kMaxPathCoordinate;
}

bool Meet(const BRectD& a, const BRectD& b)
{
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

BRectD ControlBoxOf(const BOlContours& contours, const DeviceMapping& map)
{
    Extent extent;
    for (const BOlContour* contour : contours)
    {
        if (contour->empty())
            continue;
        const BRectD box = ControlBox(*contour, map);
        extent.Add({box.x, box.y});
        extent.Add({box.Right(), box.Bottom()});
    }
    return extent.ToRectD();
}

struct ScanLines
{
    double shown = 0;
    double all = 0;
};

/// How many scan lines the edges cross on the device, in all and where it shows them.
ScanLines CountScanLines(const BOlContours& contours, const DeviceMapping& toDevice, const std::optional<BRectD>& shown)
{
    ScanLines lines;
    for (const BOlContour* contour : contours)
    {
        const double all = CrossedScanLines(*contour, toDevice, -HUGE_VAL, HUGE_VAL);
        lines.all += all;
        lines.shown += shown ? CrossedScanLines(*contour, toDevice, shown->y, shown->Bottom()) : all;
    }
    return lines;
}

/// Fills in black, by the winding rule, the path that `trace` gives each contour.
template <typename Trace>
void FillTraced(HDC dc, const BOlContours& contours, Trace trace)
{
    const int oldFillMode = SetPolyFillMode(dc, WINDING);
    BeginPath(dc);
    for (const BOlContour* contour : contours)
        if (!contour->empty())
            trace(*contour);
    EndPath(dc);

    const ScopedSelect black(dc, GetStockObject(BLACK_BRUSH));
    FillPath(dc);
    SetPolyFillMode(dc, oldFillMode);
}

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
    if (!std::isfinite(scale) || scale == 0)
        return;
    const DeviceMap toLogical{
        {static_cast<float>(cellLeft + (cellWidth - glyphWidth * scale) * 0.5 - glyphLeft * scale),
         static_cast<float>(baseline)},
        scale};
    const DeviceMapping mapping = DeviceMapping::Of(dc);
    const DeviceMapping toDevice = DeviceMapping(toLogical).Then(mapping);

    // GDI fills in device pixels, so what it shows and how long filling takes are measured there. A device that
    // cannot tell what it shows is taken to show all.
    const std::optional<BRect> clip = GetDeviceClipArea(dc);
    if (clip && (clip->width <= 0 || clip->height <= 0))
        return;
    const std::optional<BRectD> shown =
        clip ? std::optional(BRectD{clip->x - kClipMargin, clip->y - kClipMargin, clip->width + 2 * kClipMargin,
                                    clip->height + 2 * kClipMargin})
             : std::nullopt;
    const BRectD onDevice = ControlBoxOf(*this, toDevice);
    if (shown && !Meet(onDevice, *shown))
        return;
    const auto [shownLines, allLines] = CountScanLines(*this, toDevice, shown);
    if (shownLines > kMaxScanLineCrossings)
        return;

    if (allLines <= kMaxScanLineCrossings && IsWithinPathCoordinates(onDevice) &&
        IsWithinPathCoordinates(ControlBoxOf(*this, toLogical)))
    {
        FillTraced(dc, *this, [&](const BOlContour& contour) { TracePath(dc, contour, toLogical); });
        return;
    }
    // Cut to what the device shows only where that is needed, since GDI flattens curves its own way.
    if (!shown)
        return;
    const BRectD logicalShown{shown->x - mapping.dx, shown->y - mapping.dy, shown->width, shown->height};
    if (mapping.IsWholeShift() && IsWithinPathCoordinates(logicalShown))
    {
        FillTraced(dc, *this,
                   [&](const BOlContour& contour) { TraceClippedPath(dc, contour, toLogical, logicalShown); });
        return;
    }
    const InDevicePixels inPixels(dc);
    if (inPixels.IsSet())
        FillTraced(dc, *this, [&](const BOlContour& contour) { TraceClippedPath(dc, contour, toDevice, *shown); });
}

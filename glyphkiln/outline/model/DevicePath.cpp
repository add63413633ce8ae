/*
 * Walks a contour segment by segment, maps its points and either measures them or sends them to
 * GDI. `TracePath` hands curves to GDI as they are, while `TraceClippedPath` flattens them into
 * one polygon, cuts that at the four sides of the area and sends straight lines. Both begin at the
 * first node, so the contour must have one, and both leave it to the caller to begin and end the
 * path.
 */
#include "glyphkiln/outline/model/DevicePath.h"

#include "corelane/geometry/Rounding.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

using Cubic = std::array<BPointD, 4>;

/// The lengths of the part of [from, to] that lies between `top` and `bottom`.
double Overlap(double from, double to, double top, double bottom)
{
    // The direction of the leg does not matter: from 12 to 4 between 5 and 10 gives 10 - 5 = 5. A
    // leg wholly outside gives a negative difference, which counts as 0.
    return std::max(0.0, std::min(std::max(from, to), bottom) - std::max(std::min(from, to), top));
}

/// To the nearest whole pixel, as a curve goes to GDI, but beyond the coordinates that GDI takes too.
BPointD ToPixel(const BPointD& point)
{
    return {RoundHalfAway(point.x), RoundHalfAway(point.y)};
}

BPointD Middle(const BPointD& a, const BPointD& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double Length(const BPointD& vector)
{
    return std::hypot(vector.x, vector.y);
}

// True only when all four points lie beyond the same side. Points beyond different sides may still
// have the curve pass through the area, so false means no more than that it might.
bool KeepsOff(const Cubic& curve, const BRectD& area)
{
    const auto all = [&curve](auto beyond) { return std::ranges::all_of(curve, beyond); };
    return all([&](const BPointD& p) { return p.x < area.x; }) ||
           all([&](const BPointD& p) { return p.x > area.Right(); }) ||
           all([&](const BPointD& p) { return p.y < area.y; }) ||
           all([&](const BPointD& p) { return p.y > area.Bottom(); });
}

/// Appends the points after the first of a flattened curve.
void Flatten(const Cubic& curve, const BRectD& area, std::vector<BPointD>& points, int depth = 0)
{
    // In pixels. A cubic strays from its chord by at most three quarters of `bend`, so stopping
    // here keeps the error below 0.19. Each halving divides the bend by at least four: one of 1000
    // is done after six levels, and the depth limit only stops extreme input.
    constexpr double kTolerance = 0.25;
    constexpr int kMaxDepth = 32;

    const auto& [a, b, c, d] = curve;
    // A curve stays within its control points: a chord, however long, changes nothing in an area that they keep off.
    const double bend = std::max(Length(a - 2.0 * b + c), Length(b - 2.0 * c + d));
    if (bend <= kTolerance || depth == kMaxDepth || KeepsOff(curve, area))
    {
        points.push_back(d);
        return;
    }
    // Halving by midpoints splits the curve exactly. Where x runs 0, 0, 8, 8, the middles are 0,
    // 4, 8, then 2 and 6, and the curve is cut at 4. The first half goes first, to keep the points
    // in order.
    const BPointD ab = Middle(a, b), bc = Middle(b, c), cd = Middle(c, d);
    const BPointD abc = Middle(ab, bc), bcd = Middle(bc, cd);
    const BPointD half = Middle(abc, bcd);
    Flatten({a, ab, abc, half}, area, points, depth + 1);
    Flatten({half, bcd, cd, d}, area, points, depth + 1);
}

/// Cuts a closed polygon to one side of a line: what lies beyond goes along the line.
template <class Inside, class Crossing>
std::vector<BPointD> CutPolygon(const std::vector<BPointD>& polygon, Inside inside, Crossing crossing)
{
    std::vector<BPointD> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        // The first edge comes from the last point, so the closing edge is cut like the others.
        const BPointD& from = polygon[i == 0 ? polygon.size() - 1 : i - 1];
        const BPointD& to = polygon[i];
        // The crossing must go in before the end point. Where the polygon leaves and returns, the
        // two crossings become neighbours, and the edge between them runs along the line.
        if (inside(from) != inside(to))
            kept.push_back(crossing(from, to));
        if (inside(to))
            kept.push_back(to);
    }
    return kept;
}

std::vector<BPointD> CutAtColumn(const std::vector<BPointD>& polygon, double x, bool keepRight)
{
    return CutPolygon(
        polygon, [=](const BPointD& p) { return keepRight ? p.x >= x : p.x <= x; },
        [=](const BPointD& from, const BPointD& to) {
            // Called only for ends on different sides, so `to.x - from.x` is not zero. From (0, 0)
            // to (10, 20), a cut at x = 4 gives y = 8.
            return BPointD{x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x)};
        });
}

std::vector<BPointD> CutAtRow(const std::vector<BPointD>& polygon, double y, bool keepBelow)
{
    return CutPolygon(
        polygon, [=](const BPointD& p) { return keepBelow ? p.y >= y : p.y <= y; },
        [=](const BPointD& from, const BPointD& to) {
            return BPointD{from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y), y};
        });
}

} // namespace

BRectD ControlBox(const BOlContour& contour, const DeviceMapping& map)
{
    Extent extent;
    for (const TOlNode* node : contour)
    {
        extent.Add(map(ToPointD(node->Point())));
        for (const std::optional<BPoint>& control : {node->Front(), node->Back()})
            if (control)
                extent.Add(map(ToPointD(*control)));
    }
    return extent.ToRectD();
}

double CrossedScanLines(const BOlContour& contour, const DeviceMapping& map, double top, double bottom)
{
    double lines = 0;
    for (int i = 0; i < contour.Count(); ++i)
    {
        // A curve crosses a line no more often than the legs between its control points do.
        const TOlNode& from = *contour[i];
        const TOlNode& to = contour.NodeAfter(i);
        const double start = map(ToPointD(from.Point())).y;
        // A missing control falls back on its node, which makes that leg zero long. A straight
        // edge from 0 to 30 thus counts once, through the middle leg: 10 lines between 10 and 20.
        const double leaving = map(ToPointD(from.Back().value_or(from.Point()))).y;
        const double arriving = map(ToPointD(to.Front().value_or(to.Point()))).y;
        const double end = map(ToPointD(to.Point())).y;
        lines += Overlap(start, leaving, top, bottom) + Overlap(leaving, arriving, top, bottom) +
                 Overlap(arriving, end, top, bottom);
    }
    return lines;
}

void TracePath(HDC dc, const BOlContour& contour, const DeviceMap& map)
{
    const auto toDevice = [&](const BPointD& point) {
        const BPoint pixel = RoundPoint(map(point));
        return POINT{pixel.x, pixel.y};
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
            // The curve starts at the current position, where the previous segment ended, so only
            // three points are passed.
            const POINT curve[] = {toDevice(leaving), toDevice(arriving), end};
            PolyBezierTo(dc, curve, std::size(curve));
        }
        else
        {
            LineTo(dc, end.x, end.y);
        }
    }
}

void TraceClippedPath(HDC dc, const BOlContour& contour, const DeviceMapping& map, const BRectD& area)
{
    const auto toDevice = [&map](const BPointD& point) { return ToPixel(map(point)); };
    std::vector<BPointD> polygon{toDevice(ToPointD(contour.front()->Point()))};
    for (int i = 0; i < contour.Count(); ++i)
    {
        const Segment segment = SegmentAfter(contour, i);
        const BPointD end = toDevice(ToPointD(segment.to.Point()));
        if (segment.IsCurved())
        {
            const auto [leaving, arriving] = segment.CubicControls();
            // The braces copy `polygon.back()` before `Flatten` appends to the vector, which may
            // move its elements.
            Flatten({polygon.back(), toDevice(leaving), toDevice(arriving), end}, area, polygon);
        }
        else
        {
            polygon.push_back(end);
        }
    }

    // Cutting comes before the conversion to integers: points far outside are replaced by points
    // on the edges of the area, so what is left fits a `POINT` if the area does.
    polygon = CutAtColumn(polygon, area.x, true);
    polygon = CutAtColumn(polygon, area.Right(), false);
    polygon = CutAtRow(polygon, area.y, true);
    polygon = CutAtRow(polygon, area.Bottom(), false);
    if (polygon.empty())
        return;

    std::vector<POINT> points;
    for (const BPointD& point : polygon)
    {
        const BPoint pixel = RoundPoint(point);
        points.push_back({pixel.x, pixel.y});
    }
    MoveToEx(dc, points.front().x, points.front().y, nullptr);
    // The line starts at the current position, so the first point is left out here. The polygon is
    // not empty at this point, or the count would wrap round.
    PolylineTo(dc, points.data() + 1, static_cast<DWORD>(points.size() - 1));
}

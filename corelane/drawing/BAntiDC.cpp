#include "corelane/drawing/BAntiDC.h"

#include "corelane/drawing/GdiPoints.h"
#include "corelane/geometry/PlaneMath.h"

#include <algorithm>

namespace
{

/// Which way the two pixels of a pair lie from each other: always across the curve.
enum class Pair
{
    Vertical,
    Horizontal
};

/// Paints a curve as pairs of pixels that share the colour by how near the curve passes to each.
class SoftPen
{
public:
    SoftPen(HDC dc, COLORREF color, BPoint origin = {}) : m_dc(dc), m_color(color), m_origin(origin) {}

    /// The curve passes `across` pixels from the origin, on the side `side` (1 or -1), in the column or row `along`.
    void Plot(Pair pair, int along, double across, int side = 1) const
    {
        const double whole = std::floor(across);
        const double fraction = across - whole;
        const BPoint inner{along, side * TruncateToInt(whole)};
        const BPoint outer = inner + BPoint{0, side};
        Blend(pair == Pair::Vertical ? inner : Transposed(inner), 1 - fraction);
        Blend(pair == Pair::Vertical ? outer : Transposed(outer), fraction);
    }

private:
    void Blend(const BPoint& offset, double weight) const
    {
        const auto [x, y] = m_origin + offset;
        const COLORREF present = GetPixel(m_dc, x, y);
        if (present == CLR_INVALID)
            return;
        const auto mix = [&](int shift) {
            const int kept = static_cast<int>(static_cast<BYTE>(present >> shift) * (1 - weight));
            return kept + static_cast<int>(static_cast<BYTE>(m_color >> shift) * weight);
        };
        SetPixel(m_dc, x, y, RGB(mix(0), mix(8), mix(16)));
    }

    HDC m_dc;
    COLORREF m_color;
    BPoint m_origin;
};

/// The pixels strictly between the ends of a line, whose points are given as (along, across).
void PlotLine(const SoftPen& pen, Pair pair, BPoint from, BPoint to)
{
    if (from.x > to.x)
        std::swap(from, to);
    const double gradient = static_cast<double>(to.y - from.y) / (to.x - from.x);
    double across = from.y;
    for (int along = from.x + 1; along < to.x; ++along)
        pen.Plot(pair, along, across += gradient);
}

struct BoxEllipse
{
    BoxEllipse(int x1, int y1, int x2, int y2)
        : center{(x1 + x2) / 2, (y1 + y2) / 2}, radii{std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2}
    {
    }

    /// From the centre.
    BPointD PointAt(double degrees) const
    {
        return EllipsePoint(BSizeD(radii.width, radii.height), degrees * std::numbers::pi / 180);
    }

    /// How far the ellipse lies from its axis in the column (for vertical pairs) or the row `along`.
    double Reach(Pair pair, int along) const
    {
        const double alongRadius = pair == Pair::Vertical ? radii.width : radii.height;
        const double acrossRadius = pair == Pair::Vertical ? radii.height : radii.width;
        return acrossRadius * std::sqrt(1 - Square<double>(along) / Square(alongRadius));
    }

    BPoint center;
    BSize radii;
};

BPoint Truncated(const BPointD& p)
{
    return {TruncateToInt(p.x), TruncateToInt(p.y)};
}

/// Two opposite stretches of the ellipse, out to `extent` on both sides of its axis.
void PlotOppositeSides(const SoftPen& pen, const BoxEllipse& ellipse, Pair pair, int extent)
{
    for (int along = -extent; along <= extent; ++along)
    {
        const double reach = ellipse.Reach(pair, along);
        pen.Plot(pair, along, reach, 1);
        pen.Plot(pair, -along, reach, -1);
    }
}

/// Walks an arc from the point `from`, given as (along, across), up to `end`. Where it moves across by two pixels or
/// more at a step it is left to the pass with the other kind of pair.
void PlotGentleStretch(const SoftPen& pen, const BoxEllipse& ellipse, Pair pair, BPoint from, int end, int side)
{
    int previous = std::abs(from.y);
    const int step = end > from.x ? 1 : -1;
    for (int along = from.x; along != end; along += step)
    {
        const double reach = ellipse.Reach(pair, along);
        if (std::abs(previous - TruncateToInt(reach)) < 2)
            pen.Plot(pair, along, reach, side);
        previous = TruncateToInt(reach);
    }
}

void PlotArcInQuadrant(const SoftPen& pen, const BoxEllipse& ellipse, double start, double end)
{
    const BPointD exactStart = ellipse.PointAt(start);
    const BPoint from{RoundToInt(exactStart.x), RoundToInt(exactStart.y)};
    const BPoint to = Truncated(ellipse.PointAt(end));
    // The ends cannot tell the quadrant: on a short arc their rounding may put them in the wrong order.
    const BPointD middle = ellipse.PointAt((start + end) / 2);
    PlotGentleStretch(pen, ellipse, Pair::Vertical, from, to.x, middle.y > 0 ? 1 : -1);
    PlotGentleStretch(pen, ellipse, Pair::Horizontal, Transposed(from), to.y, middle.x > 0 ? 1 : -1);
}

/// Where the straight sides of a pie or a chord meet the arc. The end is moved outward to make up for its truncation.
std::pair<BPoint, BPoint> ArcEnds(const BoxEllipse& ellipse, double start, double end)
{
    const BPoint last = Truncated(ellipse.PointAt(end));
    BPoint outward;
    if (last.x >= 0)
        outward = last.y < 0 ? BPoint{0, -1} : BPoint{1, 0};
    else
        outward = last.y > 0 ? BPoint{0, 1} : BPoint{-1, 0};
    return {ellipse.center + Truncated(ellipse.PointAt(start)), ellipse.center + last + outward};
}

/// Follows cubic segments with straight lines, one for each change of slope.
class BezierTracer
{
public:
    BezierTracer(BAntiDC& canvas, COLORREF color) : m_canvas(canvas), m_color(color) {}

    void Trace(const POINT points[4])
    {
        BPoint drawn(points[0].x, points[0].y);
        if (std::all_of(points, points + 4, [&](const POINT& p) { return p.y == drawn.y; }))
        {
            m_canvas.DrawLine(drawn, BPoint(points[3].x, drawn.y), m_color);
            return;
        }

        const std::vector<BPoint> samples = Sample(points);
        double drawnSlope = 0;
        for (const BPoint& sample : samples)
        {
            if (sample.x == drawn.x || sample.y == drawn.y)
                continue;
            m_behind = drawn;
            const double slope = static_cast<double>(sample.y - drawn.y) / (sample.x - drawn.x);
            if (slope != drawnSlope)
            {
                m_canvas.DrawLine(drawn, sample, m_color);
                drawn = sample;
                drawnSlope = slope;
            }
        }
        if (samples.back() != m_behind)
            m_canvas.DrawLine(drawn, Overshoot(samples.back()), m_color);
    }

private:
    /// About one sample for each pixel of the control polygon's length.
    static std::vector<BPoint> Sample(const POINT points[4])
    {
        const auto at = [&](int i) { return BPointD(points[i].x, points[i].y); };
        const auto leg = [&](int i) { return std::sqrt(SquaredLength(at(i + 1) - at(i))); };
        const double step = 1 / (leg(0) + leg(1) + leg(2));
        const BPointD linear = 3 * (at(1) - at(0));
        const BPointD quadratic = 3 * (at(2) - at(1)) - linear;
        const BPointD cubic = at(3) - at(0) - quadratic - linear;

        std::vector<BPoint> samples;
        for (double t = 0; t <= 1; t += step)
            samples.push_back(Truncated(t * t * t * cubic + t * t * quadratic + t * linear + at(0)));
        return samples;
    }

    /// The last sample falls short of the segment's end, so it is moved on along the axis that changes less.
    BPoint Overshoot(const BPoint& last) const
    {
        const BPoint heading = last - m_behind;
        if (std::abs(heading.x) <= std::abs(heading.y))
            return last + BPoint{heading.x > 0 ? 1 : -1, 0};
        return last + BPoint{0, heading.y > 0 ? 1 : -1};
    }

    BAntiDC& m_canvas;
    COLORREF m_color;
    BPoint m_behind; ///< A recent point of the curve, which tells its heading; kept from one segment to the next.
};

} // namespace

BAntiDC::BAntiDC(HDC dc) : m_dc(dc) {}

void BAntiDC::DrawLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    const SoftPen pen(m_dc, color);
    if (std::abs(x2 - x1) > std::abs(y2 - y1))
        PlotLine(pen, Pair::Vertical, {x1, y1}, {x2, y2});
    else if (y1 != y2)
        PlotLine(pen, Pair::Horizontal, {y1, x1}, {y2, x2});
    SetPixel(m_dc, x1, y1, color);
    SetPixel(m_dc, x2, y2, color);
}

void BAntiDC::DrawLine(const BPoint& a, const BPoint& b, COLORREF color)
{
    DrawLine(a.x, a.y, b.x, b.y, color);
}

void BAntiDC::DrawPolyline(const POINT* points, int count, COLORREF color)
{
    for (int i = 1; i < count; ++i)
        DrawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color);
}

void BAntiDC::DrawPolyline(const BPointFArray& points, COLORREF color)
{
    DrawPolyline(ToGdiPoints(points).data(), static_cast<int>(points.size()), color);
}

void BAntiDC::DrawPolygon(const POINT* points, int count, COLORREF color)
{
    DrawPolyline(points, count, color);
    if (count > 0)
        DrawLine(points[0].x, points[0].y, points[count - 1].x, points[count - 1].y, color);
}

void BAntiDC::DrawPolygon(const BPointFArray& points, COLORREF color)
{
    if (points.size() >= 2)
        DrawPolygon(ToGdiPoints(points).data(), static_cast<int>(points.size()), color);
}

void BAntiDC::DrawEllipse(int x1, int y1, int x2, int y2, COLORREF color)
{
    const BoxEllipse ellipse(x1, y1, x2, y2);
    const auto [a, b] = ellipse.radii;
    if (a == 0 || b == 0)
    {
        DrawLine(ellipse.center - BPoint{a, b}, ellipse.center + BPoint{a, b}, color);
        return;
    }

    const SoftPen pen(m_dc, color, ellipse.center);
    const int steepRows = TruncateToInt(Square<double>(b) / std::sqrt(Square<double>(a) + Square<double>(b)));
    PlotOppositeSides(pen, ellipse, Pair::Vertical, a);
    PlotOppositeSides(pen, ellipse, Pair::Horizontal, steepRows);
}

void BAntiDC::DrawEllipse(const BRect& box, COLORREF color)
{
    DrawEllipse(box.x, box.y, box.Right(), box.Bottom(), color);
}

void BAntiDC::DrawArc(int x1, int y1, int x2, int y2, double start, double end, COLORREF color)
{
    const BoxEllipse ellipse(x1, y1, x2, y2);
    const SoftPen pen(m_dc, color, ellipse.center);
    double quadrantStart = std::max(0.0, std::ceil(start / kQuarterTurn) - 1) * kQuarterTurn;

    // However large the end angle is, further turns would only go over the same pixels again.
    constexpr int kMaxQuadrants = 8;
    for (int quadrant = 0; quadrant < kMaxQuadrants && quadrantStart < end; ++quadrant)
    {
        quadrantStart += kQuarterTurn;
        PlotArcInQuadrant(pen, ellipse, start, std::min(end, quadrantStart));
        start = quadrantStart;
    }
}

void BAntiDC::DrawPie(int x1, int y1, int x2, int y2, double start, double end, COLORREF color)
{
    const BoxEllipse ellipse(x1, y1, x2, y2);
    const auto [first, last] = ArcEnds(ellipse, start, end);
    DrawArc(x1, y1, x2, y2, start, end, color);
    DrawLine(ellipse.center, first, color);
    DrawLine(ellipse.center, last, color);
}

void BAntiDC::DrawChord(int x1, int y1, int x2, int y2, double start, double end, COLORREF color)
{
    const auto [first, last] = ArcEnds(BoxEllipse(x1, y1, x2, y2), start, end);
    DrawArc(x1, y1, x2, y2, start, end, color);
    DrawLine(first, last, color);
}

void BAntiDC::DrawRoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight, COLORREF color)
{
    const auto [left, right] = std::minmax(x1, x2);
    const auto [top, bottom] = std::minmax(y1, y2);
    const int rx = cornerWidth / 2;
    const int ry = cornerHeight / 2;
    if (2 * rx > right - left || 2 * ry > bottom - top)
    {
        DrawEllipse(x1, y1, x2, y2, color);
        return;
    }

    const auto drawCorner = [&](int centerX, int centerY, double start) {
        DrawArc(centerX - rx, centerY - ry, centerX + rx, centerY + ry, start, start + kQuarterTurn, color);
    };
    DrawLine(left + rx, top, right - rx, top, color);
    drawCorner(right - rx, top + ry, 270);
    DrawLine(right, top + ry, right, bottom - ry, color);
    drawCorner(right - rx, bottom - ry, 0);
    DrawLine(right - rx, bottom, left + rx, bottom, color);
    drawCorner(left + rx, bottom - ry, 90);
    DrawLine(left, bottom - ry, left, top + ry, color);
    drawCorner(left + rx, top + ry, 180);
}

void BAntiDC::DrawBezier(const POINT* points, int count, COLORREF color)
{
    BezierTracer tracer(*this, color);
    for (int first = 0; first + 3 < count; first += 3)
        tracer.Trace(points + first);
}

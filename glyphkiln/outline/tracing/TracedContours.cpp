// The members of BOlContours that make a glyph out of a picture.

#include "corelane/geometry/BGeometry.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"
#include "glyphkiln/outline/tracing/Tracer.h"

#include <cfloat>
#include <cmath>

namespace
{

// Width in font units that _FromAutotrace fits a drawing to when the caller gives no usable scale.
constexpr double kFittedWidth = 800;

// How far from a line, in font units, a point may be and still count as on it.
constexpr double kFileNodeTolerance = 10;
constexpr double kRasterNodeTolerance = 1;
constexpr double kControlTolerance = 5;
constexpr double kShortStepTolerance = 10;
constexpr double kLongStepTolerance = 2;

// Measured along each axis by itself, so a step of (50, 50) is still short while one of (51, 0) is
// not.
constexpr double kLongestShortStep = 50;

bool LiesBetween(const TOlNode& node, const TOlNode& before, const TOlNode& after, double tolerance)
{
    const auto pointOf = [](const TOlNode& n) { return BPointF{static_cast<float>(n.x), static_cast<float>(n.y)}; };
    return BGeometryF::PtOnLine(pointOf(node), pointOf(before), pointOf(after), static_cast<float>(tolerance));
}

// Nodes and controls are scaled and rounded to whole font units one by one. An incoming control
// becomes the node's front and an outgoing one its back; an absent control stays absent, and the
// clean-up steps below go by that.
BOlContour ScaledContour(const olcontour& path, double scale)
{
    BOlContour contour;
    for (const olnode& traced : path)
    {
        const BPoint point = RoundPoint(scale * traced.point);
        TOlNode& node = contour.AddNode({point.x, point.y});
        if (traced.incoming)
            node.SetFront(RoundPoint(scale * *traced.incoming));
        if (traced.outgoing)
            node.SetBack(RoundPoint(scale * *traced.outgoing));
    }
    return contour;
}

// Takes each segment from a node to the next and tests its two controls separately against the
// line through its ends. The last node is visited too, so the closing segment is covered by
// NodeAfter.
void RemoveFlatControls(BOlContour& contour)
{
    for (int i = 0; i < contour.Count(); ++i)
    {
        TOlNode& from = *contour[i];
        TOlNode& to = contour.NodeAfter(i);
        const auto isFlat = [&](const BPoint* control) {
            return control && BGeometryD::PtOnLineExt(ToPointD(*control), ToPointD(from.Point()), ToPointD(to.Point()),
                                                      kControlTolerance);
        };
        if (isFlat(from.back))
            from.SetBack(std::nullopt);
        if (isFlat(to.front))
            to.SetFront(std::nullopt);
    }
}

// Drops a node without controls that lies near the line between its present neighbours. The index
// stays put after a removal because the next node has moved into its place. More than two nodes
// must be left for another removal.
void RemoveFlatCorners(BOlContour& contour, double tolerance)
{
    for (int i = 0; i < contour.Count() && contour.Count() > 2;)
    {
        const TOlNode& node = *contour[i];
        const TOlNode& before = i > 0 ? *contour[i - 1] : *contour.back();
        if (!node.front && !node.back && LiesBetween(node, before, contour.NodeAfter(i), tolerance))
            contour.RemoveNode(i);
        else
            ++i;
    }
}

bool IsShortStep(const TOlNode& from, const TOlNode& to)
{
    const BPointD step = ToPointD(to.Point()) - ToPointD(from.Point());
    return std::abs(step.x) <= kLongestShortStep && std::abs(step.y) <= kLongestShortStep;
}

/// Short steps are the staircase of the pixels, and are smoothed more boldly than long ones.
void RemoveCollinearNodes(BOlContour& contour)
{
    // The window of three nodes does not wrap around, so the first and the last node stay, and a
    // contour of fewer than three nodes is left alone. After a removal the same start node is
    // tried again with the next pair.
    for (int i = 0; i + 2 < contour.Count();)
    {
        TOlNode& before = *contour[i];
        const TOlNode& node = *contour[i + 1];
        TOlNode& after = *contour[i + 2];
        // Both steps must be short for the bold tolerance: steps of (8, 0) and (0, 8) get 10
        // units, but (8, 0) followed by (60, 0) gets 2.
        const bool staircase = IsShortStep(before, node) && IsShortStep(node, after);
        if (LiesBetween(node, before, after, staircase ? kShortStepTolerance : kLongStepTolerance))
        {
            // The two segments become one straight line, so the controls that shaped them at the
            // outer ends must go as well.
            before.SetBack(std::nullopt);
            after.SetFront(std::nullopt);
            contour.RemoveNode(i + 1);
        }
        else
        {
            ++i;
        }
    }
}

} // namespace

bool BOlContours::LoadBitmapW(const TTraceOption& options, const wchar_t* path, double scale, unsigned long)
{
    // Cleared before tracing, so a picture that cannot be read or traced leaves no contours
    // behind.
    Clear();
    olcontours paths;
    if (!TraceBitmapFile(options, paths, path))
        return false;
    // The paths are in pixels as traced. With a given scale, a narrow picture enlarged 4 times
    // therefore comes out 4 times as large; with a fitted width the enlargement cancels out.
    _FromAutotrace(paths, scale, kFileNodeTolerance);
    return true;
}

bool BOlContours::LoadBitmapW(const wchar_t* path, double scale, unsigned long reserved)
{
    return LoadBitmapW(TTraceOption{}, path, scale, reserved);
}

bool BOlContours::LoadFromBits(const TTraceOption& options, const unsigned char* bits, int width, int height,
                               double scale)
{
    Clear();
    olcontours paths;
    bool upscaled = false;
    if (!bits || !TraceBitmapBits(options, paths, bits, width, height, upscaled))
        return false;
    _FromAutotrace(paths, scale, kRasterNodeTolerance);
    Reverse();
    // The bolder smoothing is for pictures that were enlarged before tracing. It runs after
    // scaling because its tolerances are in font units.
    if (upscaled)
        OptimizeBitmap();
    return true;
}

void BOlContours::OptimizeBitmap()
{
    for (BOlContour* contour : *this)
        RemoveCollinearNodes(*contour);
}

void BOlContours::_FromAutotrace(const olcontours& paths, double scale, double tolerance)
{
    Clear();
    // A zero or negative scale asks for a fitted width. Control points count towards the extent,
    // so a curve that stays inside its controls may come out narrower than 800.
    if (scale <= DBL_EPSILON)
    {
        Extent extent;
        ForEachTracedPoint(paths, [&](const BPointD& point) { extent.Add(point); });
        // Without a width there is nothing to divide by. The contours stay empty, and the loading
        // methods still report success.
        if (extent.Width() <= 0)
            return;
        // A trace 200 pixels wide gets a scale of 4.
        scale = kFittedWidth / extent.Width();
    }

    for (const olcontour& path : paths)
    {
        BOlContour contour = ScaledContour(path, scale);
        // Controls go first: RemoveFlatCorners passes over a node that has any, so a node on a
        // nearly straight side becomes removable by losing them here.
        RemoveFlatControls(contour);
        RemoveFlatCorners(contour, tolerance);
        Union(contour);
    }
}

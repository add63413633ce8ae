#pragma once

// Contours as a path on a device context, where GDI fills them.

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/model/BOlContour.h"
#include "glyphkiln/outline/model/DeviceMapping.h"

#include <windows.h>

/// Where a point in font units lands on a device: so many pixels a unit from an origin, with y pointing down.
struct DeviceMap
{
    BPointF origin;
    double scale;

    BPointD operator()(const BPointD& point) const { return {origin.x + point.x * scale, origin.y - point.y * scale}; }

    /// The same as a mapping of the plane, which lands each point where this does, to the bit.
    operator DeviceMapping() const { return {scale, 0, 0, -scale, origin.x, origin.y}; }
};

/// The smallest upright box round the contour's nodes and control points, where `map` puts them. A curve keeps within
/// it.
BRectD ControlBox(const BOlContour& contour, const DeviceMapping& map);

/// How often, at most, the contour's edges cross the scan lines from `top` to `bottom`: filling takes that long.
double CrossedScanLines(const BOlContour& contour, const DeviceMapping& map, double top, double bottom);

/// Adds the contour to the path that `dc` is building, a curve as a curve, at logical places rounded to whole units.
void TracePath(HDC dc, const BOlContour& contour, const DeviceMap& map);

/// The same, cut to `area`, so that GDI has no more to fill than it shows. Inside the area the winding of the contour
/// is as it was; its curves come flattened to within a quarter pixel.
void TraceClippedPath(HDC dc, const BOlContour& contour, const DeviceMapping& map, const BRectD& area);

#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/Export.h"

#include <optional>

/// An on-curve point of a contour, with the control points on either side of it, which it owns.
///
/// The segment between two nodes is straight when it has no control point, quadratic when one of its ends
/// gives it one, and cubic when both do.
struct GLYPHKILN_API TOlNode
{
    BPoint* front = nullptr; ///< Control point of the segment that arrives here; null, or made with `new`.
    BPoint* back = nullptr;  ///< Control point of the segment that leaves here; null, or made with `new`.
    int x;
    int y;

    /// Clamps to plus or minus 32,000. Nothing else does, and control points are never clamped.
    TOlNode(int x, int y);
    TOlNode(const TOlNode& other);
    TOlNode& operator=(const TOlNode& other);
    ~TOlNode();

    /// The same point and the same control points.
    bool operator==(const TOlNode& other) const;

    BPoint Point() const { return {x, y}; }
    std::optional<BPoint> Front() const;
    std::optional<BPoint> Back() const;

    /// Each replaces its control point; `std::nullopt` removes it.
    void SetFront(std::optional<BPoint> control);
    void SetBack(std::optional<BPoint> control);
};

#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/model/BMatrix.h"
#include "glyphkiln/outline/model/TOlNode.h"
#include "glyphkiln/support/OwningContainers.h"

class BOlContours;
class BXmlDocument;

/// One closed contour in font units: a ring of nodes, the last of which continues to the first.
///
/// The contour owns its nodes; one that is put into the vector must have been made with `new`. A node's address
/// stays the same until it is removed, so it serves as the node's identity.
class GLYPHKILN_API BOlContour : public OwningVector<TOlNode>
{
public:
    /// Makes `count` null places, which the caller fills before it works with the contour.
    explicit BOlContour(int count = 0);

    int Count() const;
    void Clear();
    void Assign(const BOlContour& other);
    bool Equals(const BOlContour& other) const;

    /// Appends a copy of `node` and returns that copy.
    TOlNode& AddNode(const TOlNode& node);

    /// Deletes the node at `index`. Throws `std::out_of_range` when there is none.
    void RemoveNode(int index);

    /// The node that follows the one at `index` round the ring.
    TOlNode& NodeAfter(int index) const;

    void Offset(int dx, int dy);

    /// Maps nodes and control points, rounding half away from zero.
    void Transform(const BMatrix& matrix);

    /// Turns the direction of travel; the first node stays first.
    void Reverse();

    /// Rotates the ring until `node` is first. False when it is not one of this contour's.
    bool SetStart(const TOlNode* node);

    /// With y pointing up, and judged by the nodes alone. A contour without area counts as clockwise, an empty one
    /// does not.
    bool IsClockwise() const;

    /// Turns every quadratic segment into the cubic of the same shape.
    void Normalize();

    /// The extent of the nodes and the control points.
    BRect GetCBox() const;

    /// The extent of the outline itself, found by sampling its curves.
    BRect GetBBox() const;

    /// Appends a "contour" element to the document's root, if it has one.
    void ToXML(BXmlDocument& document) const;

    /// Cuts the contour where the straight lines between its nodes cross. When it falls into pieces they replace
    /// the contents of `out` and the result is true; otherwise a copy of the contour is appended to `out`.
    bool SplitPolygon(BOlContours& out) const;
};

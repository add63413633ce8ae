#pragma once

#include "glyphkiln/outline/model/BOlContours.h"

/// Appends contours to a list from the strokes of a pen.
class ContourBuilder
{
public:
    explicit ContourBuilder(BOlContours& contours) : m_contours(contours) {}

    /// Starts a contour, or draws a line in the one that has been started.
    void AddNode(const BPoint& point);

    /// Only in a contour that has been started.
    void AddCurve(const BPoint& firstControl, const BPoint& secondControl, const BPoint& end);

    /// Ends the contour, if there is one. A last node that repeats the first is folded into it, and a contour that is
    /// left with a single node is dropped.
    void Close();

private:
    BOlContours& m_contours;
    BOlContour m_open;
};

#pragma once

// Compares glyph outlines by their geometry, however they are cut into lines and curves.

#include "tests/support/OracleFace.h"

#include <vector>

/// An outline as a chain of short straight pieces. It is a copy, and outlives the glyph slot that it came from.
class Shape
{
public:
    /// Every coordinate is multiplied by `scale`.
    explicit Shape(const FT_Outline& outline, double scale = 1.0);

    /// A glyph of the face, in 1/1000 em.
    Shape(const OracleFace& face, unsigned glyph);

    bool IsEmpty() const { return m_pieces.empty(); }

    /// The sum over the contours: positive for one that runs counter-clockwise, negative for one that runs clockwise.
    double Area() const;

    /// How far the two outlines stray from each other at most. Infinite when only one of them is empty.
    friend double Distance(const Shape& a, const Shape& b);

private:
    struct Point
    {
        double x = 0;
        double y = 0;
    };

    struct Piece
    {
        Point from;
        Point to;
    };

    static double SquaredDistance(Point point, const Piece& piece);
    double FarthestFrom(const Shape& other) const;

    std::vector<Piece> m_pieces;
};

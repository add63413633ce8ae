/*
 * Turns glyph outlines into straight pieces and measures them. The constructor lets FreeType walk
 * the outline and flattens every segment into `m_pieces`, on which the area and the distance then
 * work. `Distance` runs the one-sided `FarthestFrom` both ways and keeps the larger result.
 * Distances stay squared until the end, which spares a root for every pair of pieces.
 */
#include "tests/support/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

Shape::Shape(const FT_Outline& outline, double scale)
{
    // The state of one walk. FreeType's callbacks are plain functions without captures, so they
    // reach it through the `user` pointer.
    struct Walk
    {
        std::vector<Piece>& pieces;
        double scale;
        Point current;

        Point Scaled(const FT_Vector* point) const { return {point->x * scale, point->y * scale}; }

        /// A Bezier curve of any degree, by de Casteljau's construction.
        int Draw(std::initializer_list<const FT_Vector*> given)
        {
            // The curve starts where the last segment ended; four places are enough for a cubic,
            // the highest degree FreeType reports.
            std::array<Point, 4> controls{current};
            std::ranges::transform(given, controls.begin() + 1, [&](const FT_Vector* point) { return Scaled(point); });

            const int steps = given.size() == 1 ? 1 : 32;
            for (int step = 1; step <= steps; ++step)
            {
                const double t = static_cast<double>(step) / steps;
                std::array<Point, 4> p = controls;
                for (std::size_t degree = given.size(); degree > 0; --degree)
                {
                    // Going upward, p[i + 1] still holds the value of the previous round. With x
                    // at 0, 10, 20 and t = 0.5 the first round gives 5 and 15, the second 10, the
                    // point on the curve.
                    for (std::size_t i = 0; i < degree; ++i)
                        p[i] = {std::lerp(p[i].x, p[i + 1].x, t), std::lerp(p[i].y, p[i + 1].y, t)};
                }
                // A piece without length would make `SquaredDistance` divide zero by zero.
                if (p[0].x != current.x || p[0].y != current.y)
                    pieces.push_back({current, p[0]});
                current = p[0];
            }
            // Any other value would make FreeType stop the walk.
            return 0;
        }
    };

    using Vector = const FT_Vector*;
    const FT_Outline_Funcs callbacks{[](Vector to, void* user) {
                                         Walk& walk = *static_cast<Walk*>(user);
                                         // A new contour only moves the pen; a piece here would
                                         // join two contours.
                                         walk.current = walk.Scaled(to);
                                         return 0;
                                     },
                                     [](Vector to, void* user) { return static_cast<Walk*>(user)->Draw({to}); },
                                     [](Vector control, Vector to, void* user) {
                                         return static_cast<Walk*>(user)->Draw({control, to});
                                     },
                                     [](Vector first, Vector second, Vector to, void* user) {
                                         return static_cast<Walk*>(user)->Draw({first, second, to});
                                     },
                                     0,
                                     0};

    Walk walk{m_pieces, scale, {}};
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &callbacks, &walk) != 0)
        throw std::runtime_error("FreeType cannot walk the outline");
}

// `Load` gives font units, so with 2048 units per em a coordinate of 1024 becomes 500.
Shape::Shape(const OracleFace& face, unsigned glyph) : Shape(face.Load(glyph)->outline, 1000.0 / face->units_per_EM) {}

double Shape::Area() const
{
    // The shoelace formula, which relies on closed contours; FreeType closes each one with a line
    // to its start. A 10 by 10 square from the origin, run counter-clockwise, sums to 200 and
    // yields 100.
    double sum = 0;
    for (const auto& [from, to] : m_pieces)
        sum += from.x * to.y - to.x * from.y;
    return sum / 2;
}

double Shape::SquaredDistance(Point point, const Piece& piece)
{
    const Point along{piece.to.x - piece.from.x, piece.to.y - piece.from.y};
    const Point off{point.x - piece.from.x, point.y - piece.from.y};
    // The clamp keeps the foot of the perpendicular on the piece. For a piece from (0, 0) to (10,
    // 0) and the point (13, 4), t falls from 1.3 to 1, and the squared distance is 25.
    const double t =
        std::clamp((off.x * along.x + off.y * along.y) / (along.x * along.x + along.y * along.y), 0.0, 1.0);
    const Point away{off.x - t * along.x, off.y - t * along.y};
    return away.x * away.x + away.y * away.y;
}

double Shape::FarthestFrom(const Shape& other) const
{
    // A point needs no nearer piece than one that is within the maximum so far, and that is mostly found next to the
    // piece that served the point before it.
    const std::size_t count = other.m_pieces.size();
    double farthest = 0;
    std::size_t latest = 0;
    for (const auto& [from, to] : m_pieces)
    {
        for (const Point point : {Point{(from.x + to.x) / 2, (from.y + to.y) / 2}, to})
        {
            double nearest = std::numeric_limits<double>::infinity();
            // Fixed for this search, since `latest` changes while it runs.
            const std::size_t centre = latest;
            // With an empty `other` the loop is never entered, so there is no modulo by zero and
            // the distance stays infinite.
            for (std::size_t i = 0; i < count && nearest > farthest; ++i)
            {
                // Alternates to both sides of the centre and meets each piece once: with 5 pieces
                // and centre 0 the order is 0, 1, 4, 2, 3.
                const std::size_t at = (i % 2 ? centre + (i + 1) / 2 : centre + count - i / 2) % count;
                if (const double distance = SquaredDistance(point, other.m_pieces[at]); distance < nearest)
                {
                    nearest = distance;
                    latest = at;
                }
            }
            farthest = std::max(farthest, nearest);
        }
    }
    return std::sqrt(farthest);
}

double Distance(const Shape& a, const Shape& b)
{
    // One direction is not enough: if `b` has a contour that `a` lacks, every point of `a` may
    // still lie on `b`.
    return std::max(a.FarthestFrom(b), b.FarthestFrom(a));
}

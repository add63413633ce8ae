/*
 * Finds the points that give an entry its tangents, and does the geometry on them. EntryTangents
 * has to run again when an entry's points or type change, since both getters rely on the indices
 * it stored. Distances are squared, to be compared with squared limits.
 */
#include "glyphkiln/postscript/core/optimize/Tangents.h"

#include "glyphkiln/postscript/core/CurveDirection.h"

#include <cmath>

namespace
{
// The values of `ftg` and `rtg`.
constexpr std::int8_t kStartPoint = -1;
constexpr std::int8_t kFirstControl = 0;
constexpr std::int8_t kSecondControl = 1;
constexpr std::int8_t kEndPoint = 2;

bool AreParallel(PathPoint a, PathPoint b)
{
    if (a.x == 0 || b.x == 0)
        return a.x == b.x;
    return std::abs(a.y / a.x - b.y / b.x) < kPathEpsilon;
}
} // namespace

void EntryTangents(TPathEntry& entry)
{
    const auto& [p1, p2, p3] = entry.points;
    const bool frontStuck = IsNullVector(p1 - entry.Start());
    const bool rearStuck = IsNullVector(p2 - p3);
    // With both controls on the same end, neither gives a direction there, so the chord has to.
    // When each lies on its own end, the other branch picks the opposite control, which gives the
    // chord too.
    if (entry.IsLine() || (IsNullVector(p2 - p1) && (frontStuck || rearStuck)))
    {
        entry.ftg = kEndPoint;
        entry.rtg = kStartPoint;
    }
    else
    {
        entry.ftg = frontStuck ? kSecondControl : kFirstControl;
        entry.rtg = rearStuck ? kFirstControl : kSecondControl;
    }
}

PathPoint GetFrontTangent(const TPathEntry& entry)
{
    return entry.points[entry.ftg] - entry.Start();
}

PathPoint GetRearTangent(const TPathEntry& entry)
{
    return (entry.rtg == kStartPoint ? entry.Start() : entry.points[entry.rtg]) - entry.End();
}

std::optional<PathPoint> CrossTangentRays(const TPathEntry& first, const TPathEntry& last)
{
    const PathPoint front = GetFrontTangent(first);
    const PathPoint rear = GetRearTangent(last);
    const double turn = CrossProduct(front, rear);
    if (turn == 0 || AreParallel(front, rear))
        return std::nullopt;

    // By vectors rather than by slope and intercept, which lose all precision on a ray that is nearly vertical.
    const PathPoint chord = last.End() - first.Start();
    // These are multiples of the tangents: from (0, 0) with front (1, 0) to (10, 10) with rear (0,
    // -1), both are 10 and the rays meet at (10, 0). A negative one means a crossing behind that
    // end.
    const double alongFront = CrossProduct(chord, rear) / turn;
    const double alongRear = CrossProduct(chord, front) / turn;
    const PathPoint crossing = first.Start() + front * alongFront;
    if (alongFront < 0 || alongRear < 0 || !std::isfinite(SquaredLength(crossing)))
        return std::nullopt;
    return crossing;
}

double PointDistanceToSegment(const PathSegment& segment, PathPoint point)
{
    const PathPoint way = segment.to - segment.from;
    const PathPoint offset = point - segment.from;
    const double along = way.x * offset.x + way.y * offset.y;
    // A segment of length zero ends here, which keeps the division below from having a zero
    // divisor.
    if (along <= 0)
        return SquaredLength(offset);
    if (along >= SquaredLength(way))
        return SquaredLength(point - segment.to);

    const double across = CrossProduct(way, offset);
    return across * across / SquaredLength(way);
}

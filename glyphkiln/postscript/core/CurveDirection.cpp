#include "glyphkiln/postscript/core/CurveDirection.h"

#include "corelane/strings/BAnsiStr.h"
#include "glyphkiln/postscript/core/GlyphPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double kNullChordRatio = 1.0;
constexpr double kHorizontalChordRatio = 100000.0;
constexpr double kHorizontalTangentRatio = 1e20;

/// A straight curve no longer than this along an axis stays a curve, to round off its corner.
constexpr int kMaxCornerExtent = 2;

/// A round moves a point by one unit, so only a damaged outline that spans many ems can need more.
constexpr int kMaxBendRounds = 4096;

struct IntCurve
{
    IntPathPoint p0, p1, p2, p3;
};

[[noreturn]] void ThrowWrongKind(const char* function, const TPathEntry& entry)
{
    const char* kind = entry.IsFloat() ? "floating" : "int";
    ThrowCoreError(BAnsiStr::FormatS("**! %s(0x%x) on %s entry, ABORT\n", function, GetEntryId(entry), kind).View());
}

PathPoint ToPathPoint(IntPathPoint point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

IntCurve ReadCurve(const TPathEntry& entry)
{
    return {entry.IntStart(), entry.IntPoint(0), entry.IntPoint(1), entry.IntEnd()};
}

void StoreControls(TPathEntry& entry, const IntCurve& curve)
{
    entry.points[0] = ToPathPoint(curve.p1);
    entry.points[1] = ToPathPoint(curve.p2);
}

double GetRatio(PathPoint vector)
{
    if (std::abs(vector.y) < kPathEpsilon)
        return std::abs(vector.x) < kPathEpsilon ? kNullChordRatio : kHorizontalChordRatio;
    return std::abs(vector.x / vector.y);
}

double GetRatio(IntPathPoint vector)
{
    return GetRatio(ToPathPoint(vector));
}

/// -1, 0 or 1 as the tangent at `end` is steeper than the chord, as steep, or flatter.
int CompareTangent(PathPoint end, PathPoint nearControl, PathPoint farControl, double chordRatio)
{
    PathPoint tangent = nearControl - end;
    if (IsNullVector(tangent))
        tangent = farControl - end;
    if (IsNullVector(tangent))
        return 0;

    const double difference = GetTangentRatio(tangent) - chordRatio;
    return std::abs(difference) < kRatioTolerance ? 0 : SignOf(difference);
}

/// The same for a vector, exactly.
int CompareSlope(IntPathPoint vector, IntPathPoint chord)
{
    return SignOf(std::abs(std::int64_t{chord.y} * vector.x) - std::abs(std::int64_t{chord.x} * vector.y));
}

/// Short handles go the whole way, since a fraction of them would be lost in the rounding.
IntPathPoint GetPartingStep(IntPathPoint way)
{
    const int size = std::max(std::abs(way.x), std::abs(way.y));
    return way / (size < 4 ? 1 : size < 8 ? 2 : 4);
}

/// Moves `stuck`, which lies on `end`, towards the other control point, and that one a little towards the other end.
/// One that the truncation carries across the chord's direction is corrected by a unit.
void PartControlFromEnd(IntPathPoint end, IntPathPoint& stuck, IntPathPoint& other, IntPathPoint otherEnd)
{
    const IntPathPoint chord = otherEnd - end;

    const IntPathPoint way = other - stuck;
    stuck = stuck + GetPartingStep(way);
    const bool wasFlatter = CompareSlope(way, chord) > 0;
    if (wasFlatter && CompareSlope(stuck - end, chord) < 0)
        stuck.x += SignOf(way.x);
    else if (!wasFlatter && CompareSlope(stuck - end, chord) > 0)
        stuck.y += SignOf(way.y);

    const IntPathPoint handle = otherEnd - other;
    other = other + handle / 8;
    const bool handleWasFlatter = CompareSlope(handle, chord) > 0;
    if (handleWasFlatter && CompareSlope(otherEnd - other, chord) < 0)
        other.y -= SignOf(handle.y);
    else if (!handleWasFlatter && CompareSlope(otherEnd - other, chord) > 0)
        other.x -= SignOf(handle.x);
}

/// One unit in the given direction, if `limit` lies that way.
int StepTowards(int value, int direction, int limit)
{
    return direction * (limit - value) > 0 ? direction : 0;
}

/// Turns the tangent at `end` by a step of its control point when it lies on the wrong side of the chord. `side` is 1
/// when it should be steeper than the chord, and -1 when it should be flatter. False when nothing changed.
bool TurnTangent(IntPathPoint end, IntPathPoint& control, IntPathPoint other, IntPathPoint otherEnd, int side)
{
    const IntPathPoint chord = otherEnd - end;
    const double ratio = GetRatio(control - end);
    if (side * (ratio - GetRatio(chord)) <= 0)
        return false;

    const IntPathPoint step{StepTowards(control.x, -side * SignOf(chord.x), side > 0 ? end.x : other.x),
                            StepTowards(control.y, side * SignOf(chord.y), side > 0 ? other.y : end.y)};

    // The steps suit a tangent that points into the chord's quadrant. They may turn another one further and further
    // away, which would only deform the curve.
    if (step == IntPathPoint{} || side * (GetRatio(control + step - end) - ratio) > 0)
        return false;
    control = control + step;
    return true;
}

bool BendTowards(IntCurve& curve, int front, int rear)
{
    auto& [p0, p1, p2, p3] = curve;
    const bool frontTurned = TurnTangent(p0, p1, p2, p3, front);
    return TurnTangent(p3, p2, p1, p0, -rear) || frontTurned;
}
} // namespace

int CurveDir::Front(std::uint8_t dir)
{
    return SignOf((dir & kFrontMask) - kFrontOn);
}

int CurveDir::Rear(std::uint8_t dir)
{
    return (dir & kRearMask) == kRearSame ? Front(dir) : SignOf((dir & kRearMask) - kRearOn);
}

bool IsNullVector(PathPoint vector)
{
    return std::abs(vector.x) < kPathEpsilon && std::abs(vector.y) < kPathEpsilon;
}

double GetTangentRatio(PathPoint tangent)
{
    return std::abs(tangent.y) < kPathEpsilon ? kHorizontalTangentRatio : std::abs(tangent.x / tangent.y);
}

std::uint8_t fgetcvdir(const TPathEntry& curve)
{
    using namespace CurveDir;
    if (!curve.IsFloat())
        ThrowWrongKind("fgetcvdir", curve);

    const auto& [p1, p2, p3] = curve.points;
    const double chordRatio = GetRatio(p3 - curve.Start());
    const int front = CompareTangent(curve.Start(), p1, p2, chordRatio);
    const int rear = CompareTangent(p3, p2, p1, chordRatio);
    return static_cast<std::uint8_t>((kFrontOn - front) | (kRearOn + rear * (kRearAbove - kRearOn)));
}

void fixcvdir(TPathEntry& curve, std::uint8_t dir)
{
    if (curve.IsFloat())
        ThrowWrongKind("fixcvdir", curve);

    fixcvends(curve);
    if (!curve.IsCurve())
        return;

    IntCurve points = ReadCurve(curve);
    int rounds = 0;
    while (rounds < kMaxBendRounds && BendTowards(points, CurveDir::Front(dir), CurveDir::Rear(dir)))
        ++rounds;
    if (rounds > 0)
        StoreControls(curve, points);
    fixcvends(curve);
}

void fixcvends(TPathEntry& curve)
{
    if (!curve.IsCurve())
        return;
    if (curve.IsFloat())
        ThrowWrongKind("fixcvends", curve);
    if (curve.points[0] != curve.Start() && curve.points[1] != curve.End())
        return;

    IntCurve points = ReadCurve(curve);
    auto& [p0, p1, p2, p3] = points;
    const bool frontStuck = p1 == p0;
    const bool rearStuck = p2 == p3;
    if (p1 != p2 && !rearStuck)
    {
        PartControlFromEnd(p0, p1, p2, p3);
    }
    else if (p1 != p2 && !frontStuck)
    {
        PartControlFromEnd(p3, p2, p1, p0);
    }
    else if (std::min(std::abs(p3.x - p0.x), std::abs(p3.y - p0.y)) > kMaxCornerExtent)
    {
        curve.type = PathEntryType::Line;
        p1 = p2 = p3;
    }
    else
    {
        p1 = p3;
        p2 = p0;
    }
    StoreControls(curve, points);
}

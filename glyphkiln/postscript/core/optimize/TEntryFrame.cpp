/*
 * Works out the shape of each entry and the ways in which it could join its successor. Building a
 * frame stores the chord, the corner and the shape; matching then reads the frames of both
 * neighbours and adds join flags. Joins that bend a tangent are tried on altered copies, so the
 * path itself changes only when a run is collapsed.
 */
#include "glyphkiln/postscript/core/optimize/TEntryFrame.h"

#include "glyphkiln/postscript/core/CurveDirection.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/optimize/CurveFit.h"
#include "glyphkiln/postscript/core/optimize/Tangents.h"

#include <algorithm>
#include <cmath>

namespace
{
using Frame = TEntryFrame;

constexpr Frame::Flags kLeft = Frame::kUpLeft | Frame::kDownLeft;
constexpr Frame::Flags kRight = Frame::kUpRight | Frame::kDownRight;
constexpr Frame::Flags kUp = Frame::kUpLeft | Frame::kUpRight;
constexpr Frame::Flags kDown = Frame::kDownLeft | Frame::kDownRight;

/// A flat entry nearly follows an axis when it leaves it by less than this, and at less than this slope.
constexpr double kMaxAxisDrift = 5;
constexpr double kMaxAxisSlope = 0.2;

/// Beside a flat entry, a turn of over 30 degrees is a corner that was meant.
constexpr double kMaxSmoothSin2 = 0.25;

/// Lines that were meant are longer than 15 units, or than a third of the curve beside them.
constexpr double kMaxFacetLength2 = 15 * 15;
constexpr double kMinCurvePerFacet2 = 3 * 3;

PathPoint GetEntryPoint(const TPathEntry& entry, double t)
{
    if (entry.IsLine())
        return entry.Start() + entry.Chord() * t;
    return GetCurvePoint({entry.Start(), entry.points[0], entry.points[1], entry.End()}, t);
}

double GetSquaredSine(PathPoint a, PathPoint b)
{
    const double lengths = SquaredLength(a) * SquaredLength(b);
    // A vector of length zero has no direction, and its joint then counts as smooth.
    return lengths > 0 ? CrossProduct(a, b) * CrossProduct(a, b) / lengths : 0;
}

// A sign of 0 yields both sides: for a chord of (10, 0), the horizontal bits are 0x6 and the
// vertical ones 0xF, which leaves 0x6, the two quadrants on the right.
Frame::Flags GetSide(int sign, Frame::Flags negative, Frame::Flags positive)
{
    return (sign <= 0 ? negative : 0) | (sign >= 0 ? positive : 0);
}

bool NearlyFollowsAxis(double along, double across)
{
    return std::abs(along) > kPathEpsilon && std::abs(across) < kMaxAxisDrift &&
           std::abs(across / along) < kMaxAxisSlope;
}

Frame::Flags DescribeShape(const TPathEntry& entry, PathPoint chord, IntPathPoint signs)
{
    const Frame::Flags horizontal = GetSide(signs.x, kLeft, kRight);
    const Frame::Flags vertical = GetSide(signs.y, kDown, kUp);
    const Frame::Flags quadrants = horizontal & vertical;
    if (entry.IsCurve() && PointDistanceToSegment({entry.Start(), entry.End()}, GetEntryPoint(entry, 0.5)) > kFlatness2)
        return quadrants;

    const Frame::Flags flat = quadrants | Frame::kNearlyFlat;
    // A chord of (50, 3) drifts by 3 at a slope of 0.06, so it counts as horizontal. Its own
    // quadrant is 0x2, but its ideal bits are 0x6, shifted by four, and admit the one below as
    // well.
    if (NearlyFollowsAxis(chord.x, chord.y))
        return flat | Frame::kNearlyHorizontal | horizontal << Frame::kIdealQuadrantShift;
    if (NearlyFollowsAxis(chord.y, chord.x))
        return flat | Frame::kNearlyVertical | vertical << Frame::kIdealQuadrantShift;
    return flat;
}

bool MayBeOneCurve(const TPathEntry& first, const TPathEntry& second)
{
    const Frame& a = *first.frame;
    const Frame& b = *second.frame;
    if ((a.Has(Frame::kNearlyFlat) || b.Has(Frame::kNearlyFlat)) && a.sin2 > kMaxSmoothSin2)
        return false;
    if (first.IsLine() && second.IsLine())
        return std::max(a.len2, b.len2) <= kMaxFacetLength2;
    // Squares are compared: beside a curve with a chord of 30, a line of 10 passes with 900 <=
    // 900, and one of 11 fails with 1089.
    if (first.IsLine())
        return kMinCurvePerFacet2 * a.len2 <= b.len2;
    return second.IsCurve() || kMinCurvePerFacet2 * b.len2 <= a.len2;
}

bool GoSameWay(const TPathEntry& first, const TPathEntry& second, int axis)
{
    return first.frame->isd[axis] * second.frame->isd[axis] >= 0;
}

Frame::Flags MatchInOwnQuadrants(const TPathEntry& first, const TPathEntry& second)
{
    if (!GoSameWay(first, second, kAxisX) || !GoSameWay(first, second, kAxisY))
        return 0;

    Frame::Flags joins = 0;
    if (CurveDir::Front(first.dir) * CurveDir::Rear(second.dir) >= 0 && CrossTangentRays(first, second))
        joins |= Frame::kJoinExactly;
    // With the control point on the far end, the outer tangent runs along the chord. Each side is
    // tested with the other left as it is, so both flatten bits together mean that either may give
    // way, not both at once.
    if (first.frame->Has(Frame::kNearlyFlat) && CrossTangentRays(WithFirstControl(first, first.End()), second))
        joins |= Frame::kJoinFlattened | Frame::kFlattenFirst;
    if (second.frame->Has(Frame::kNearlyFlat) && CrossTangentRays(first, WithSecondControl(second, second.Start())))
        joins |= Frame::kJoinFlattened | Frame::kFlattenSecond;
    return joins;
}

/// Whether `entry` nearly follows an axis along which `neighbour` does not go the other way.
bool MayIdealise(const TPathEntry& entry, const TPathEntry& neighbour)
{
    return (entry.frame->Has(Frame::kNearlyHorizontal) && GoSameWay(entry, neighbour, kAxisX)) ||
           (entry.frame->Has(Frame::kNearlyVertical) && GoSameWay(entry, neighbour, kAxisY));
}

/// The corner of the entry's box that lies from one of its ends along the axis that it nearly follows.
PathPoint GetIdealControl(const TPathEntry& entry, PathPoint end, PathPoint otherEnd)
{
    return entry.frame->Has(Frame::kNearlyHorizontal) ? PathPoint{otherEnd.x, end.y} : PathPoint{end.x, otherEnd.y};
}

// Needs agreement only along the axis that the bent entry nearly follows. Chords of (50, 3) and
// (40, -20) disagree in y, which rules out a join in their own quadrants, yet the first may still
// be turned level.
Frame::Flags MatchIdealised(const TPathEntry& first, const TPathEntry& second)
{
    Frame::Flags joins = 0;
    if (MayIdealise(first, second) &&
        CrossTangentRays(WithFirstControl(first, GetIdealControl(first, first.Start(), first.End())), second))
        joins |= Frame::kJoinIdealised | Frame::kIdealiseFirst;
    if (MayIdealise(second, first) &&
        CrossTangentRays(first, WithSecondControl(second, GetIdealControl(second, second.End(), second.Start()))))
        joins |= Frame::kJoinIdealised | Frame::kIdealiseSecond;
    return joins;
}

bool MayBeOneLine(const TPathEntry& first, const TPathEntry& second)
{
    // Measured to the segment, not to an endless line, so a path that folds back is refused: going
    // from (0, 0) to (10, 0) and back to (4, 0), the joint lies 6 units past the end.
    return first.frame->Has(Frame::kNearlyFlat) && second.frame->Has(Frame::kNearlyFlat) &&
           PointDistanceToSegment({first.Start(), second.End()}, first.End()) <= kFlatness2;
}

// Taken by value, so the new control point and tangents stay in the copy.
TPathEntry WithControl(TPathEntry entry, std::size_t index, PathPoint control)
{
    entry.points[index] = control;
    EntryTangents(entry);
    return entry;
}
} // namespace

void BuildEntryFrame(TPathEntry& entry)
{
    Frame& frame = *entry.frame;
    frame.d = entry.Chord();
    frame.len2 = SquaredLength(frame.d);
    // Both tangents point away from the joint, so a smooth one has them opposite and gives 0. A
    // new successor makes this value stale.
    frame.sin2 = GetSquaredSine(GetRearTangent(entry), GetFrontTangent(*entry.frwd));
    frame.isd = {SignOf(frame.d.x), SignOf(frame.d.y)};
    // Assigned rather than added, which drops old join flags and the mark on the cached dots.
    frame.flags = DescribeShape(entry, frame.d, frame.isd);
    entry.dir = entry.IsCurve() ? fgetcvdir(entry) : CurveDir::kFrontOn | CurveDir::kRearOn;
}

void MatchEntryFrames(TPathEntry& entry)
{
    const TPathEntry& next = *entry.frwd;
    if (&next == &entry)
        return;

    if (MayBeOneCurve(entry, next))
        entry.frame->flags |= MatchInOwnQuadrants(entry, next) | MatchIdealised(entry, next);
    if (MayBeOneLine(entry, next))
        entry.frame->flags |= Frame::kJoinAsLine;
}

const std::array<PathPoint, 3>& GetReferenceDots(TPathEntry& entry)
{
    Frame& frame = *entry.frame;
    // The dots are kept until the frame is built anew, so a change to the entry's points calls for
    // that first.
    if (!frame.Has(Frame::kDotsValid))
        frame.dots = {GetEntryPoint(entry, 0.25), GetEntryPoint(entry, 0.5), GetEntryPoint(entry, 0.75)};
    frame.flags |= Frame::kDotsValid;
    return frame.dots;
}

TPathEntry WithFirstControl(const TPathEntry& entry, PathPoint control)
{
    return WithControl(entry, 0, control);
}

TPathEntry WithSecondControl(const TPathEntry& entry, PathPoint control)
{
    return WithControl(entry, 1, control);
}

void EntryRun::Collapse(TGlyph& glyph, TPathEntry*& bookmark)
{
    first->End() = last->End();
    // `last` is itself unlinked on the way, so its successor is read beforehand. For a whole
    // contour that is `first`, and the loop ends once `first` is its own successor.
    for (const TPathEntry* stop = last->frwd; first->frwd != stop;)
    {
        if (bookmark == first->frwd)
            bookmark = first;
        UnlinkPathEntry(glyph, first->frwd);
    }
    last = first;
    EntryTangents(*first);
}

/*
 * Measures how well a cubic curve follows a set of dots, and shortens its handles until it follows
 * them best. `FitCurveToPoints` replaces the curve by a chain of straight pieces and finds the
 * nearest one for each dot. `FitRunOfEntries` calls it for up to four handle combinations per
 * round and halves the ranges in question after each round. The directions of the handles never
 * change, only their lengths, so the control points passed in set both the tangents and the
 * longest handles possible.
 */
#include "glyphkiln/postscript/core/optimize/CurveFit.h"

#include "glyphkiln/postscript/core/optimize/Tangents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// A curve is measured as a chain of this many straight pieces, which take turns in the groups of the mean.
constexpr int kPieces = 16;
constexpr int kGroups = 4;

/// A mean error that is not worth improving.
constexpr double kPerfectFit = 0.1 * 0.1;

using Weights = std::array<double, 4>;
using Samples = std::array<PathPoint, kPieces + 1>;

constexpr Weights GetBernsteinWeights(double t)
{
    const double u = 1 - t;
    return {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
}

// Every trial curve is sampled at the same values of `t`, so their weights are worked out once, at
// compile time.
constexpr auto kSampleWeights = [] {
    std::array<Weights, kPieces + 1> weights{};
    for (int i = 0; i <= kPieces; ++i)
        weights[i] = GetBernsteinWeights(static_cast<double>(i) / kPieces);
    return weights;
}();

PathPoint Blend(const CubicCurve& curve, const Weights& weights)
{
    return curve[0] * weights[0] + curve[1] * weights[1] + curve[2] * weights[2] + curve[3] * weights[3];
}

/// Walks downhill from both ends: a curve within one quadrant has no third valley.
int FindNearestSample(const Samples& samples, PathPoint dot)
{
    const auto distance = [&](int i) { return SquaredLength(samples[i] - dot); };

    int forward = 0;
    while (forward < kPieces && distance(forward + 1) < distance(forward))
        ++forward;
    // From the last sample but one there is nothing left to search: the walk has already compared
    // the last sample and found it no nearer.
    if (forward >= kPieces - 1)
        return forward;

    int backward = kPieces;
    while (backward > forward + 1 && distance(backward - 1) < distance(backward))
        --backward;
    return distance(backward) < distance(forward) ? backward : forward;
}

struct NearestPiece
{
    int index;
    double distance2;
};

NearestPiece FindNearestPiece(const Samples& samples, PathPoint dot)
{
    const auto measure = [&](int i) {
        return NearestPiece{i, PointDistanceToSegment({samples[i], samples[i + 1]}, dot)};
    };
    // Only the two pieces that meet at the nearest sample are measured. At either end of the curve
    // there is just one, and the clamping makes both measurements use it.
    const int sample = FindNearestSample(samples, dot);
    const NearestPiece before = measure(std::max(sample - 1, 0));
    const NearestPiece after = measure(std::min(sample, kPieces - 1));
    return before.distance2 < after.distance2 ? before : after;
}

/// The places still in question for one control point, as a share of the longest handle that it could have. The range
/// is cut into two cells, whose centres are tried, until it is too short to matter.
class HandleRange
{
public:
    HandleRange(PathPoint end, PathPoint farthest) : m_end(end), m_reach(farthest - end) {}

    bool IsFixed() const { return m_width == 0; }
    int Cells() const { return IsFixed() ? 1 : 2; }
    double CellWidth() const { return m_width / 2; }
    // For a range from 0 to 1 the trials lie at 0.25 and 0.75. Once the range is fixed its cells
    // have no width, so any cell gives the same point.
    PathPoint Trial(int cell) const { return m_end + m_reach * (m_low + (cell + 0.5) * CellWidth()); }

    void NarrowToCell(int cell) { Narrow(cell * CellWidth(), CellWidth()); }
    // Keeps the middle half, so that 0 to 1 becomes 0.25 to 0.75, with the old trials as its
    // limits.
    void NarrowToBetweenTrials(double step) { Narrow(CellWidth() / 2, step); }

private:
    void Narrow(double offset, double step)
    {
        m_low += offset;
        m_width = CellWidth();
        // A step below one unit on both axes ends the search, and the middle of what is left
        // becomes the answer. With a reach of 100 units along one axis, choosing cells gives steps
        // of 50, 25, 12.5 and so on, and the seventh, of 0.78, fixes the handle.
        if (std::abs(step * m_reach.x) < 1 && std::abs(step * m_reach.y) < 1)
        {
            m_low += m_width / 2;
            m_width = 0;
        }
    }

    PathPoint m_end;
    PathPoint m_reach;
    double m_low = 0;
    double m_width = 1;
};

struct GridTrial
{
    int front = 0;
    int rear = 0;
    double error = std::numeric_limits<double>::infinity();
};

struct GridResult
{
    GridTrial best;
    GridTrial second;

    /// One handle longer and the other shorter fits well both ways round: the optimum lies in between.
    bool IsDiagonal() const { return best.front != best.rear && best.front - best.rear == second.rear - second.front; }
};

GridResult MeasureGrid(CubicCurve curve, const HandleRange& front, const HandleRange& rear,
                       std::span<const PathPoint> dots)
{
    GridResult result;
    for (int i = 0; i < front.Cells(); ++i)
    {
        for (int j = 0; j < rear.Cells(); ++j)
        {
            curve[1] = front.Trial(i);
            curve[2] = rear.Trial(j);
            const GridTrial trial{i, j, FitCurveToPoints(curve, dots).mean};
            // The right side is complete before it is assigned, so the former best moves down to
            // second place.
            if (trial.error < result.best.error)
                result = {trial, result.best};
            else if (trial.error < result.second.error)
                result.second = trial;
        }
    }
    return result;
}
} // namespace

PathPoint GetCurvePoint(const CubicCurve& curve, double t)
{
    return Blend(curve, GetBernsteinWeights(t));
}

FitError FitCurveToPoints(const CubicCurve& curve, std::span<const PathPoint> dots)
{
    Samples samples;
    for (int i = 0; i <= kPieces; ++i)
        samples[i] = Blend(curve, kSampleWeights[i]);

    FitError error;
    std::array<double, kGroups> sums{};
    std::array<int, kGroups> counts{};
    for (const PathPoint dot : dots)
    {
        const NearestPiece piece = FindNearestPiece(samples, dot);
        // The mean is taken within each group and then over the groups. Ten dots at a squared
        // distance of 1 from piece 5 and a single one at 9 from piece 6 give (1 + 9) / 2 = 5,
        // where a plain mean would give about 1.7.
        sums[piece.index % kGroups] += piece.distance2;
        ++counts[piece.index % kGroups];
        error.largest = std::max(error.largest, piece.distance2);
    }

    int usedGroups = 0;
    for (int group = 0; group < kGroups; ++group)
    {
        if (counts[group] > 0)
        {
            error.mean += sums[group] / counts[group];
            ++usedGroups;
        }
    }
    // Without any dots the mean stays zero instead of becoming a division by zero.
    error.mean /= std::max(usedGroups, 1);
    return error;
}

void FitRunOfEntries(CubicCurve& curve, std::span<const PathPoint> dots)
{
    HandleRange front(curve[0], curve[1]);
    HandleRange rear(curve[3], curve[2]);
    GridTrial chosen;
    // Each round halves every range that is not yet fixed; narrowing a fixed one leaves it as it
    // is.
    while (!front.IsFixed() || !rear.IsFixed())
    {
        const GridResult grid = MeasureGrid(curve, front, rear, dots);
        if (grid.best.error < kPerfectFit)
        {
            chosen = grid.best;
            break;
        }

        // Cutting down to the best cell would lose an optimum between the two trials. This needs
        // two cells in both ranges, so it cannot occur once a handle is fixed.
        if (grid.IsDiagonal())
        {
            const double step = rear.CellWidth() / 2;
            front.NarrowToBetweenTrials(step);
            rear.NarrowToBetweenTrials(step);
        }
        else
        {
            front.NarrowToCell(grid.best.front);
            rear.NarrowToCell(grid.best.rear);
        }
    }
    // After an early stop `chosen` tells which cells fitted. Otherwise both ranges are fixed and
    // its zeros do no harm.
    curve[1] = front.Trial(chosen.front);
    curve[2] = rear.Trial(chosen.rear);
}

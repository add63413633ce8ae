#include "glyphkiln/postscript/core/optimize/CurveFit.h"
#include "glyphkiln/postscript/core/optimize/MergeRuns.h"
#include "glyphkiln/postscript/core/optimize/Tangents.h"
#include "glyphkiln/postscript/core/optimize/TEntryFrame.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// An entry's frame describes the joint after it; the joint before an entry is in the frame of its `bkwd`.

namespace
{
using Frame = TEntryFrame;

/// The mean squared error that a merged curve may have: 0.75 % of its size, but from 1.5 to 3 units. A single dot may
/// be off by twice that square.
constexpr double kErrorPerSize2 = 5.625e-05;
constexpr double kMinAllowedError2 = 1.5 * 1.5;
constexpr double kMaxAllowedError2 = 3 * 3;

/// The time to whittle a run down to one that fits grows with the square of its length, for each of its joints. No
/// glyph has this many entries in one quarter turn, but a host's polygon may have thousands.
constexpr int kMaxRunLength = 64;

/// The quadrants with which an entry takes part in a joint: its own, unless it is the one to be idealised.
Frame::Flags GetQuadrantsAsFirst(const TPathEntry& entry)
{
    return entry.frame->Quadrants(!entry.frame->Has(Frame::kJoinInOwnQuadrants | Frame::kIdealiseSecond));
}

Frame::Flags GetQuadrantsAsSecond(const TPathEntry& entry)
{
    return entry.frame->Quadrants(!entry.bkwd->frame->Has(Frame::kJoinInOwnQuadrants | Frame::kIdealiseFirst));
}

/// Whether an entry can join its neighbour on the `inner` side only when idealised, but the other one as it is.
bool BelongsOutside(const Frame& inner, const Frame& outer)
{
    return !inner.Has(Frame::kJoinInOwnQuadrants) && outer.Has(Frame::kJoinInOwnQuadrants);
}

/// The longest run around one joint, the seed, whose entries all point into one quadrant.
class RunFinder
{
public:
    explicit RunFinder(TPathEntry* seed) : m_seed(seed), m_run{seed, seed->frwd}
    {
        const Frame& joint = *seed->frame;
        const bool idealise = !joint.Has(Frame::kJoinInOwnQuadrants);
        const bool second = joint.Has(Frame::kIdealiseSecond);
        m_quadrants = joint.Quadrants(idealise && !second) & seed->frwd->frame->Quadrants(idealise && second);
    }

    const EntryRun& Run() const { return m_run; }

    /// False when the seed's first entry is better left to the run before this one.
    bool GrowBackwards()
    {
        TPathEntry*& first = m_run.first;
        for (; MayGrow() && first->bkwd->frame->Has(Frame::kJoinAsCurve); first = first->bkwd)
        {
            if (Admit(GetQuadrantsAsFirst(*first->bkwd)))
                continue;
            if (!BelongsOutside(*first->frame, *first->bkwd->frame))
                return true;
            return std::exchange(first, first->frwd) != m_seed;
        }
        return true;
    }

    /// False when the seed's second entry is better left to the run after this one.
    bool GrowForwards()
    {
        TPathEntry*& last = m_run.last;
        for (; MayGrow() && last->frame->Has(Frame::kJoinAsCurve); last = last->frwd)
        {
            if (Admit(GetQuadrantsAsSecond(*last->frwd)))
                continue;
            if (!BelongsOutside(*last->bkwd->frame, *last->frame))
                return true;
            return std::exchange(last, last->bkwd) != m_seed->frwd;
        }
        return true;
    }

private:
    bool MayGrow() const { return m_length < kMaxRunLength && !m_run.IsWholeContour(); }

    bool Admit(Frame::Flags quadrants)
    {
        if ((m_quadrants & quadrants) == 0)
            return false;
        m_quadrants &= quadrants;
        ++m_length;
        return true;
    }

    TPathEntry* m_seed;
    EntryRun m_run;
    int m_length = 2;
    Frame::Flags m_quadrants;
};

/// The control point beside `end`, one end of the entry, as the joint at its other end wants it.
PathPoint GetBentControl(const TPathEntry& entry, const Frame& joint, PathPoint control, PathPoint end,
                         PathPoint otherEnd)
{
    if (joint.Has(Frame::kJoinFlattened))
        return otherEnd;
    if (joint.Has(Frame::kJoinIdealised))
    {
        const int across = entry.frame->Has(Frame::kNearlyHorizontal) ? kAxisY : kAxisX;
        control[across] = end[across];
    }
    return control;
}

/// The first entry of a run with the tangent that it has to take in order to join.
TPathEntry AsRunStart(const TPathEntry& entry)
{
    const Frame& joint = *entry.frame;
    if (joint.Has(Frame::kJoinExactly | Frame::kIdealiseSecond | Frame::kFlattenSecond))
        return entry;
    return WithFirstControl(entry, GetBentControl(entry, joint, entry.points[0], entry.Start(), entry.End()));
}

TPathEntry AsRunEnd(const TPathEntry& entry)
{
    const Frame& joint = *entry.bkwd->frame;
    if (!joint.Has(Frame::kIdealiseSecond) &&
        joint.Has(Frame::kJoinExactly | Frame::kJoinIdealised | Frame::kFlattenFirst))
        return entry;
    return WithSecondControl(entry, GetBentControl(entry, joint, entry.points[1], entry.End(), entry.Start()));
}

/// The points that a curve for the whole run has to pass.
std::vector<PathPoint> CollectDots(const EntryRun& run)
{
    std::vector<PathPoint> dots;
    for (TPathEntry* entry = run.first;; entry = entry->frwd)
    {
        const auto& inner = GetReferenceDots(*entry);
        dots.insert(dots.end(), inner.begin(), inner.end());
        if (entry == run.last)
            return dots;
        dots.push_back(entry->End());
    }
}

/// None when no curve with the run's outer tangents comes close enough.
std::optional<CubicCurve> FitRun(const EntryRun& run)
{
    const std::optional<PathPoint> apex = CrossTangentRays(AsRunStart(*run.first), AsRunEnd(*run.last));
    if (!apex)
        return std::nullopt;

    const std::vector<PathPoint> dots = CollectDots(run);
    CubicCurve curve{run.first->Start(), *apex, *apex, run.last->End()};
    FitRunOfEntries(curve, dots);

    const auto [dx, dy] = curve[3] - curve[0];
    const double allowed =
        std::clamp(std::max(dx * dx, dy * dy) * kErrorPerSize2, kMinAllowedError2, kMaxAllowedError2);
    const FitError error = FitCurveToPoints(curve, dots);
    return error.mean <= allowed && error.largest <= 2 * allowed ? std::optional(curve) : std::nullopt;
}

/// Gives up the end entry with the weaker joint, but never the joint of `seed`. False when only that one is left.
bool ShortenRun(EntryRun& run, const TPathEntry* seed)
{
    const bool startsAtSeed = run.first == seed;
    const bool endsAtSeed = run.last->bkwd == seed;
    if (startsAtSeed && endsAtSeed)
        return false;

    const auto strength = [](const TPathEntry* joint) { return joint->frame->flags & Frame::kJoinAsCurve; };
    if (!endsAtSeed && (startsAtSeed || strength(run.first) > strength(run.last->bkwd)))
        run.last = run.last->bkwd;
    else
        run.first = run.first->frwd;
    return true;
}

/// Goes round a contour once for each way of joining, from the most welcome one down. A round starts over at each
/// merge, and at each better joint that a merge has brought about; the merges and the refused joints bring it to an
/// end.
class CurveMerger
{
public:
    CurveMerger(TGlyph& glyph, TPathEntry* start) : m_glyph(glyph), m_current(start), m_roundEnd(start) {}

    TPathEntry* Run()
    {
        while (m_wanted != Frame::kJoinAsLine)
        {
            while ((m_current->frame->flags & Frame::kJoinAsCurve) >= 2 * m_wanted)
            {
                m_wanted *= 2;
                m_roundEnd = m_current;
            }
            if (m_current->frame->Has(m_wanted) && MergeAroundCurrent())
                continue;

            m_current = m_current->frwd;
            if (m_current == m_roundEnd)
                m_wanted /= 2;
        }
        return m_roundEnd;
    }

private:
    bool MergeAroundCurrent()
    {
        RunFinder finder(m_current);
        if (!finder.GrowBackwards())
        {
            // The better joint lies just behind, so the round must come all the way back to it.
            m_roundEnd = m_current;
            return false;
        }
        if (!finder.GrowForwards())
            return false;

        EntryRun run = finder.Run();
        do
        {
            if (const std::optional<CubicCurve> curve = FitRun(run))
            {
                Replace(run, *curve);
                return true;
            }
        } while (ShortenRun(run, m_current));

        m_current->frame->flags &= ~m_wanted;
        return false;
    }

    void Replace(EntryRun run, const CubicCurve& curve)
    {
        TPathEntry* merged = run.first;
        merged->type = PathEntryType::Curve;
        merged->points[0] = curve[1];
        merged->points[1] = curve[2];
        run.Collapse(m_glyph, m_roundEnd);

        for (TPathEntry* entry : {merged, merged->bkwd})
        {
            BuildEntryFrame(*entry);
            MatchEntryFrames(*entry);
        }
        m_current = m_roundEnd = merged->frwd;
    }

    TGlyph& m_glyph;
    Frame::Flags m_wanted = Frame::kJoinExactly;
    TPathEntry* m_current;
    TPathEntry* m_roundEnd;
};
} // namespace

TPathEntry* MergeCurveRuns(TGlyph& glyph, TPathEntry* start)
{
    return CurveMerger(glyph, start).Run();
}

/*
 * Turns a floating-point path into a closed one with whole coordinates. CleanUpPath first closes
 * the contours, then removes fragments too small to survive rounding, then rounds. Closing and
 * removal share CloseGap, which spreads a small offset over neighbouring entries that are long
 * enough to hide it. These steps walk a contour by its ring, and whenever the end of an entry
 * moves, CopyEndToMove has to keep the contour's move in place. ReversePath is separate and turns
 * the direction of every contour.
 */
#include "glyphkiln/postscript/core/PathCleanup.h"

#include "glyphkiln/postscript/core/CurveDirection.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/OutlineCore.h"

#include <cmath>
#include <utility>

namespace
{
/// A contour that misses its start by no more than this is closed without a line, if possible.
constexpr double kMaxAbsorbedGap = 2.0;

/// An entry takes up a gap only when it is longer than the gap by this factor, which is halved until it is too small.
constexpr double kFirstGapTolerance = 9.0;
constexpr double kMinGapTolerance = 0.1;

/// Control points cannot be scaled in proportion to an extent that is only rounding noise.
constexpr double kMinScalableExtent = 1e-9;

double GetExtent(const TPathEntry& entry, int axis)
{
    return entry.End()[axis] - entry.Start()[axis];
}

/// Prepares a curve for its extent growing by `amount`, while the end that lies at `fixed` stays.
void StretchControls(TPathEntry& entry, int axis, double fixed, double amount)
{
    // Reads the extent from the present end points, so it must run before the caller moves one.
    // With a start fixed at 0, an end at 100 and an amount of 10, a control at 40 goes to 44.
    const double extent = GetExtent(entry, axis);
    if (!entry.IsCurve() || std::abs(extent) < kMinScalableExtent)
        return;

    const double factor = (extent + amount) / extent;
    for (const std::size_t i : {0, 1})
        entry.points[i][axis] = fixed + (entry.points[i][axis] - fixed) * factor;
}

/// Moves the entries from `first` up to, but without, `stop`.
void ShiftEntries(TPathEntry* first, const TPathEntry* stop, int axis, double amount)
{
    // Follows the ring, so it can pass from a contour's last entry to its first. Nothing moves
    // when `first` is `stop`.
    for (TPathEntry* entry = first; entry != stop; entry = entry->frwd)
    {
        for (PathPoint& point : entry->points)
            point[axis] += amount;
        CopyEndToMove(entry);
    }
}

/// The part of `remaining` that the entry can take up unnoticed.
double GetShare(const TPathEntry& entry, int axis, double remaining, double tolerance)
{
    // For a remaining 1 and a tolerance of 9, an extent of 30 spares 20 and takes all of it, 10.5
    // spares and takes 0.5, and 10 takes nothing. The share has the sign of `remaining`, whichever
    // way the entry runs.
    const double spare = std::abs(GetExtent(entry, axis)) - std::abs(remaining) * (1 + tolerance);
    if (spare <= kPathEpsilon)
        return 0;
    return spare >= std::abs(remaining) ? remaining : std::copysign(spare, remaining);
}

// Moves the start of `from` forward by lengthening entries before it. Whatever lies between the
// lengthened entry and `from` shifts along unchanged.
void AbsorbBefore(TPathEntry* from, const TPathEntry* to, int axis, double& remaining, double tolerance)
{
    for (TPathEntry* entry = from->bkwd; entry != to && remaining != 0; entry = entry->bkwd)
    {
        if (const double amount = GetShare(*entry, axis, remaining, tolerance); amount != 0)
        {
            StretchControls(*entry, axis, entry->Start()[axis], amount);
            entry->End()[axis] += amount;
            CopyEndToMove(entry);
            ShiftEntries(entry->frwd, from, axis, amount);
            remaining -= amount;
        }
    }
}

// The counterpart of AbsorbBefore: moves the end of `to` back, with the entries up to the one that
// takes up the amount, whose own end stays.
void AbsorbAfter(const TPathEntry* from, TPathEntry* to, int axis, double& remaining, double tolerance)
{
    for (TPathEntry* entry = to->frwd; entry != from && remaining != 0; entry = entry->frwd)
    {
        if (const double amount = GetShare(*entry, axis, remaining, tolerance); amount != 0)
        {
            StretchControls(*entry, axis, entry->End()[axis], amount);
            ShiftEntries(to, entry, axis, -amount);
            remaining -= amount;
        }
    }
}

void CloseContour(TGlyph& glyph, TPathEntry* last)
{
    if (!last || !last->IsDrawing())
        ThrowCoreError("**! Glyph " + glyph.name + " got empty path\n");
    // The ring leads from the last entry to the first, and the contour's move stands just before
    // that one.
    const TPathEntry* move = last->frwd->prev;
    if (!move || move->type != PathEntryType::Move)
        ThrowCoreError("**! Glyph " + glyph.name + " got strange beginning of path\n");
    if (last->End() == move->End())
        return;

    // The closing line goes in first, as the entry whose extent is the gap. For a gap of 2 between
    // long neighbours, its start moves forward by 1 and its end back by 1, and it can go.
    TPathEntry* line = glyph.pool.New(PathEntryType::Line);
    line->End() = move->End();
    InsertPathEntry(line, last);

    const PathPoint gap = line->End() - line->Start();
    if (std::abs(gap.x) > kMaxAbsorbedGap || std::abs(gap.y) > kMaxAbsorbedGap)
        return;
    const double leftX = CloseGap(line, line, kAxisX, gap.x);
    const double leftY = CloseGap(line, line, kAxisY, gap.y);
    // The comparison with zero is exact, because GetShare returns the very remainder once an entry
    // can take all of it. Otherwise the line stays, shortened, and closes the contour.
    if (leftX == 0 && leftY == 0)
        UnlinkPathEntry(glyph, line);
}

/// Removes the small fragments of one glyph.
class FragmentRemover
{
public:
    FragmentRemover(TGlyph& glyph, double minLength) : m_glyph(glyph), m_minSquare(minLength * minLength) {}

    void Run()
    {
        for (TPathEntry* entry = m_glyph.entries; entry;)
            entry = entry->IsDrawing() && IsSmall(*entry) ? RemoveRunAround(entry) : entry->next;
    }

private:
    bool IsShort(PathPoint from, PathPoint to) const { return SquaredLength(to - from) <= m_minSquare; }

    bool IsSmall(const TPathEntry& entry) const
    {
        const PathPoint start = entry.Start();
        // The control points count too: a curve that ends near its start but swings far out is not
        // small.
        return IsShort(start, entry.End()) &&
               (entry.IsLine() || (IsShort(start, entry.points[0]) && IsShort(start, entry.points[1])));
    }

    /// Returns the entry to look at next.
    TPathEntry* RemoveRunAround(TPathEntry* entry)
    {
        TPathEntry* first = entry;
        TPathEntry* last = entry;
        TPathEntry* next = entry->next;
        int count = 1;
        for (; last->frwd != first && IsSmall(*last->frwd); ++count)
        {
            last = last->frwd;
            // The run has reached the entry to go on with. That one may be removed, so the scan
            // has to continue behind it.
            if (last == next)
                next = last->next;
        }
        // Looking backwards as well joins small entries at the contour's end with those at its
        // start.
        for (; first->bkwd != last && IsSmall(*first->bkwd); ++count)
            first = first->bkwd;

        TPathEntry* merged = MergeRun(first, last, count);
        // Merging may have produced something long enough to keep. If not, an entry that is alone
        // in its ring takes its whole contour with it; otherwise its neighbours take over its
        // extent.
        if (!IsShort(merged->Start(), merged->End()))
            UnfoldCurve(merged);
        else if (merged->frwd == merged)
            return UnlinkPathEntry(m_glyph, merged);
        else
            Dissolve(merged);
        return next;
    }

    TPathEntry* MergeRun(TPathEntry* first, TPathEntry* last, int count)
    {
        // Drops one entry at each end until two or three are left: five become three, four become
        // two. The run's end moves back with each last entry that goes.
        for (; count > 3; count -= 2)
        {
            UnlinkPathEntry(m_glyph, std::exchange(first, first->frwd));
            UnlinkPathEntry(m_glyph, std::exchange(last, last->bkwd));
        }
        if (count > 1)
        {
            // With two entries this is the corner between them, with three the middle of the
            // second one's end points.
            const PathPoint control = (first->End() + last->bkwd->End()) / 2;
            first->type = PathEntryType::Curve;
            first->points = {control, control, last->End()};
            // `first` already ends where the run does, so removing the others leaves the entry
            // behind the run where it was.
            for (; count > 1; --count)
                UnlinkPathEntry(m_glyph, first->frwd);
        }
        return first;
    }

    /// A merged curve that runs back on itself becomes one or two straight ones.
    void UnfoldCurve(TPathEntry* curve)
    {
        // A single small entry is short and does not get here, so this is a merged curve, whose
        // two control points are the same.
        const PathPoint corner = curve->points[0];
        const PathPoint there = corner - curve->Start();
        const PathPoint back = curve->End() - corner;
        // A negative product means that the curve turns back along that axis.
        if (SignOf(there.x) * SignOf(back.x) >= 0 && SignOf(there.y) * SignOf(back.y) >= 0)
            return;

        if (!IsShort(curve->Start(), corner) && !IsShort(corner, curve->End()))
        {
            TPathEntry* second = m_glyph.pool.New(PathEntryType::Curve);
            // The second curve takes the old end and the first one stops at the corner. It has to
            // be linked before Straighten asks for its start.
            second->End() = std::exchange(curve->End(), corner);
            InsertPathEntry(second, curve);
            Straighten(*second);
        }
        Straighten(*curve);
    }

    static void Straighten(TPathEntry& curve)
    {
        // On a chord from 0 to 10 the controls lie at 1 and 9.
        const PathPoint chord = curve.End() - curve.Start();
        curve.points[0] = curve.Start() + chord * 0.1;
        curve.points[1] = curve.Start() + chord * 0.9;
    }

    /// Hands the entry's extent to its neighbours, and removes it.
    void Dissolve(TPathEntry* entry)
    {
        TPathEntry& successor = *entry->frwd;
        for (const int axis : kAxes)
        {
            // What CloseGap cannot place goes to the successor, which will start where this entry
            // does once it is unlinked. Its controls are stretched beforehand, while its old
            // extent can still be read.
            if (const double left = CloseGap(entry, entry, axis, GetExtent(*entry, axis)); left != 0)
                StretchControls(successor, axis, successor.End()[axis], left);
        }
        UnlinkPathEntry(m_glyph, entry);
    }

    TGlyph& m_glyph;
    double m_minSquare;
};

PathPoint RoundPoint(PathPoint point)
{
    return {static_cast<double>(RoundCoordinate(point.x)), static_cast<double>(RoundCoordinate(point.y))};
}

void RoundEntry(TPathEntry& entry)
{
    entry.flags &= ~TPathEntry::kFloat;
    if (entry.IsCurve())
    {
        for (PathPoint& point : entry.points)
            point = RoundPoint(point);
        // Rounding can bend a curve the other way, so the direction noted before it is handed over
        // here.
        fixcvdir(entry, entry.dir);
    }
    else
    {
        entry.points.fill(RoundPoint(entry.End()));
    }
}

/// Returns the contour's close.
TPathEntry* ReverseContour(TPathEntry* first)
{
    TPathEntry* move = first->prev;
    if (!move)
        ThrowCoreError("**! No MOVE before line !!! Fatal. ****\n");
    // Found through the ring before the entries are linked anew. Move and close are then joined,
    // so that the contour is empty and InsertPathEntry can build a fresh ring.
    TPathEntry* close = first->bkwd->next;
    move->next = close;
    close->prev = move;

    PathPoint start = move->End();
    for (TPathEntry* entry = first; entry != close;)
    {
        std::swap(entry->points[0], entry->points[1]);
        // Each entry now ends where it used to start, and `start` carries its old end on to the
        // next one.
        std::swap(entry->End(), start);
        if (entry->IsLine())
            entry->points[0] = entry->points[1] = entry->End();
        // Inserting straight behind the move reverses the order: lines from A to B, C and A become
        // lines to C, B and A. The next entry is read before the insertion overwrites the link.
        InsertPathEntry(std::exchange(entry, entry->next), move);
    }
    return close;
}
} // namespace

void CleanUpPath(TGlyph& glyph)
{
    if (glyph.pathLength > 0)
    {
        CloseOpenPaths(glyph);
        ConvertPathToInt(glyph);
    }
    // Needed for a glyph without a path, which ConvertPathToInt does not reach.
    glyph.flags &= ~TGlyph::kFloat;
}

void CloseOpenPaths(TGlyph& glyph)
{
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        // New lines go in before the close, so the loop can go on from it.
        if (entry->type == PathEntryType::Close)
            CloseContour(glyph, entry->prev);
    }
}

void ConvertPathToInt(TGlyph& glyph)
{
    // Entries of at most one unit could shrink to a point when rounded.
    RemoveSmallFragments(glyph, 1.0);

    // All directions are taken before anything is rounded, since rounding one entry also moves the
    // start of the next.
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (!entry->IsFloat())
            ThrowCoreError("**! glyphs " + glyph.name + " has int entry, found in conversion to int\n");
        if (entry->IsCurve())
            entry->dir = fgetcvdir(*entry);
    }
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        RoundEntry(*entry);
    glyph.flags &= ~TGlyph::kFloat;
}

void ReversePath(TPathEntry* first)
{
    for (TPathEntry* entry = first; entry; entry = entry->next)
    {
        // Goes on from the contour's close, because the entries before it have changed places.
        if (entry->IsDrawing())
            entry = ReverseContour(entry);
    }
}

void RemoveSmallFragments(TGlyph& glyph, double minLength)
{
    FragmentRemover(glyph, minLength).Run();
}

double CloseGap(TPathEntry* from, TPathEntry* to, int axis, double gap)
{
    double before = gap / 2;
    double after = gap / 2;
    // Seven rounds, with tolerances from 9 down to about 0.14, let long entries take their share
    // before shorter ones are touched. What no entry could take is returned.
    for (double tolerance = kFirstGapTolerance; tolerance > kMinGapTolerance; tolerance /= 2)
    {
        AbsorbBefore(from, to, axis, before, tolerance);
        AbsorbAfter(from, to, axis, after, tolerance);
    }
    return before + after;
}

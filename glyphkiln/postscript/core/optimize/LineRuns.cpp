/*
 * Merges flat neighbours of a contour into single lines, guided by the kJoinAsLine flag that each
 * entry's frame holds for the joint at its end. The walk seeds a run at a flagged entry, grows it
 * both ways, collapses it into its first entry and goes on from there. Flags are only cleared
 * here, so a refused joint is not tried again.
 */
#include "glyphkiln/postscript/core/optimize/MergeRuns.h"
#include "glyphkiln/postscript/core/optimize/Tangents.h"
#include "glyphkiln/postscript/core/optimize/TEntryFrame.h"

#include <algorithm>
#include <vector>

namespace
{
bool JoinsAsLine(const TPathEntry& entry)
{
    return entry.frame->Has(TEntryFrame::kJoinAsLine);
}

void RefuseLineJoint(TPathEntry& entry)
{
    entry.frame->flags &= ~TEntryFrame::kJoinAsLine;
}

/// Grows a run at both ends in turn, for as long as all its joints stay close to the line between those ends.
EntryRun FindLineRun(TPathEntry* seed)
{
    EntryRun run{seed, seed->frwd};
    std::vector<PathPoint> joints{seed->End()};

    const auto tryJoint = [&](TPathEntry& joint, const EntryRun& longer) {
        if (run.IsWholeContour() || !JoinsAsLine(joint))
            return false;

        const PathSegment line{longer.first->Start(), longer.last->End()};
        const auto isOnLine = [&](PathPoint point) { return PointDistanceToSegment(line, point) <= kFlatness2; };
        if (!isOnLine(joint.End()) || !std::ranges::all_of(joints, isOnLine))
        {
            RefuseLineJoint(joint);
            return false;
        }
        joints.push_back(joint.End());
        run = longer;
        return true;
    };

    for (bool grown = true; grown;)
    {
        grown = tryJoint(*run.first->bkwd, {run.first->bkwd, run.last});
        grown |= tryJoint(*run.last, {run.first, run.last->frwd});
    }
    return run;
}
} // namespace

void MergeLineRuns(TGlyph& glyph, TPathEntry* start)
{
    TPathEntry* entry = start;
    do
    {
        if (JoinsAsLine(*entry) && entry->frwd != entry)
        {
            EntryRun run = FindLineRun(entry);
            entry = run.first;
            // Must precede the collapse, which sets the tangents anew according to the type.
            entry->type = PathEntryType::Line;
            // A run can grow back over `start`, which then moves to the merged entry so that the
            // walk still meets its end.
            run.Collapse(glyph, start);
            // The flag belonged to a joint that is now inside the line.
            RefuseLineJoint(*entry);
        }
        entry = entry->frwd;
    } while (entry != start);
}

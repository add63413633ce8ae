// The members of BOlContours that run one glyph through the outline core.

#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/ContourBuilder.h"
#include "glyphkiln/outline/model/Segment.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/hints/Hints.h"
#include "glyphkiln/postscript/core/optimize/OptimizePath.h"
#include "glyphkiln/postscript/core/OutlineCore.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "glyphkiln/support/FontError.h"

#include <new>

namespace
{
constexpr int kEm = 1000;
constexpr int kMinStemWidth = 2;

void AppendSegment(TGlyph& glyph, const Segment& segment)
{
    if (segment.IsCurved())
    {
        const auto [first, second] = segment.CubicControls();
        PathCurveTo(glyph, first.x, first.y, second.x, second.y, segment.to.x, segment.to.y);
    }
    else
    {
        PathLineTo(glyph, segment.to.x, segment.to.y);
    }
}

/// Returns the number of nodes.
int ContoursToGlyph(const BOlContours& contours, TGlyph& glyph)
{
    int nodes = 0;
    for (const BOlContour* contour : contours)
    {
        nodes += contour->Count();
        if (contour->Count() < 2)
            continue;

        PathMoveTo(glyph, contour->front()->x, contour->front()->y);
        for (int i = 0; i < contour->Count(); ++i)
            AppendSegment(glyph, SegmentAfter(*contour, i));
        PathClose(glyph);
    }
    return nodes;
}

BOlContours GlyphToContours(const TGlyph& glyph)
{
    BOlContours contours;
    ContourBuilder builder(contours);
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        const auto point = [&](std::size_t i) { return BPoint{entry->IntPoint(i).x, entry->IntPoint(i).y}; };
        if (entry->IsCurve())
            builder.AddCurve(point(0), point(1), point(2));
        else if (entry->type == PathEntryType::Close)
            builder.Close();
        else
            builder.AddNode(point(2));
    }
    builder.Close();
    return contours;
}

/// Makes the contours the only glyph of `core`, closed but not rounded, and hands it to `passes`. False when the core
/// gives up.
template <typename Passes>
bool RunCore(OutlineCore& core, const BOlContours& contours, Passes passes)
{
    try
    {
        TGlyph& glyph = AddGlyph(core, 0, {});
        glyph.scaledWidth = glyph.width = kEm;
        glyph.pathLength = ContoursToGlyph(contours, glyph);
        CloseOpenPaths(glyph);
        passes(glyph);
        return true;
    }
    catch (const FontError&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

/// By the area of a rounded path's control polygons, in which the outer contours outweigh their counters.
bool RunsCounterClockwise(const TGlyph& glyph)
{
    double doubledArea = 0;
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsDrawing())
        {
            const auto& [p1, p2, p3] = entry->points;
            doubledArea += CrossProduct(entry->Start(), p1) + CrossProduct(p1, p2) + CrossProduct(p2, p3);
        }
    }
    return doubledArea > 0;
}

std::vector<TDoubleInt> ListStems(const std::vector<TStem>& edges)
{
    std::vector<TDoubleInt> stems;
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    {
        if (edges[i + 1].value - edges[i].value >= kMinStemWidth)
            stems.push_back({edges[i].value, edges[i + 1].value});
    }
    return stems;
}
} // namespace

void BOlContours::Optimize()
{
    OutlineCore core;
    const bool optimized = RunCore(core, *this, [](TGlyph& glyph) {
        SplitCurvesAtExtremes(glyph);
        SplitZigzagCurves(glyph);
        MakeOutlineConcise(glyph);
        StraightenCurves(glyph);
        ConvertPathToInt(glyph);
    });
    if (optimized)
        *this = GlyphToContours(core.glyphList.front());
}

bool BOlContours::AutoHinting(std::vector<TDoubleInt>& h, std::vector<TDoubleInt>& v) const
{
    h.clear();
    v.clear();

    OutlineCore core;
    core.optAutoHint = core.optHintSubst = true;
    const bool hinted = RunCore(core, *this, [&](TGlyph& glyph) {
        ConvertPathToInt(glyph);
        // The glyphs of a PostScript font run the other way round, and would have their counters taken for stems.
        if (RunsCounterClockwise(glyph))
            ReversePath(glyph.entries);
        FindHints(core);
    });
    if (hinted)
    {
        h = ListStems(core.glyphList.front().hstems);
        v = ListStems(core.glyphList.front().vstems);
    }
    return hinted;
}

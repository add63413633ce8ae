/*
 * Derives a glyph's hints from the edges of its path. One sorted list of edges per direction feeds
 * both results: the main stems, which hold for the whole glyph, and the substitution groups. The
 * zones have to be known before the first glyph is hinted, and the standard widths are measured
 * last because they are read from the finished stems. A glyph that exceeds a limit loses hints
 * instead of stopping the run.
 */
#include "glyphkiln/postscript/core/hints/Hints.h"

#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/hints/BlueZones.h"
#include "glyphkiln/postscript/core/hints/HintSubstitution.h"
#include "glyphkiln/postscript/core/hints/MainStems.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"
#include "glyphkiln/postscript/core/hints/StemPairs.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::size_t kMaxEdges = 2000;

/// An interpreter keeps every stem that a charstring declares, those of each substitution too, and has room for fewer
/// than this.
constexpr std::size_t kHintStackSize = 128;

std::size_t CountMainStems(const TGlyph& glyph)
{
    return (glyph.hstems.size() + glyph.vstems.size()) / 2;
}

// A group counts again each time the path returns to it: groups of 3 and 2 stems used in the order
// 0, 1, 0 make 8.
std::size_t CountSubstitutedStems(const TGlyph& glyph)
{
    std::size_t count = 0;
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->stemid >= 0 && entry->stemid != entry->prev->stemid)
            count += GetHintGroup(glyph, entry->stemid).size();
    }
    return count;
}

void DropMainStems(TGlyph& glyph)
{
    glyph.hstems.clear();
    glyph.vstems.clear();
}

void FindGlyphStems(const OutlineCore& core, TGlyph& glyph)
{
    auto [horizontal, vertical] = CollectEdges(glyph);
    AddBlueZoneStems(core, horizontal);
    // The caller has already cleared the glyph, so it simply stays without hints.
    if (std::max(horizontal.size(), vertical.size()) > kMaxEdges)
        return;
    SortStems(horizontal);
    SortStems(vertical);
    MarkZoneStems(core, horizontal);

    if (core.optHintSubst)
    {
        PairedEdges pairedHorizontal = FindStemPairs(horizontal);
        UniformStemPairs(pairedHorizontal);
        BuildSubstitutedHints(glyph, pairedHorizontal, FindStemPairs(vertical));
    }
    glyph.hstems = JoinMainStems(horizontal, &core);
    glyph.vstems = JoinMainStems(vertical, nullptr);
}
} // namespace

void FindHints(OutlineCore& core)
{
    if (!core.optAutoHint)
        return;

    FindBlueZones(core);
    for (TGlyph& glyph : core.glyphList)
        BuildGlyphHints(core, glyph);
    FindStdStems(core);
}

void BuildGlyphHints(const OutlineCore& core, TGlyph& glyph)
{
    DropMainStems(glyph);
    DropHintGroups(glyph);
    try
    {
        if (FitsStemRecords(glyph))
            FindGlyphStems(core, glyph);
    }
    catch (const std::bad_alloc&)
    {
        ThrowCoreError("**** not enough memory for hints ****");
    }

    // Groups go first, since the main stems can stand alone: with 100 main and 40 substituted
    // stems, the 100 stay.
    if (CountMainStems(glyph) + CountSubstitutedStems(glyph) >= kHintStackSize)
        DropHintGroups(glyph);
    if (CountMainStems(glyph) >= kHintStackSize)
        DropMainStems(glyph);
}

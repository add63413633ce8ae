/*
 * Collects kerning pairs at their first glyph and writes them as KPX lines of the AFM text.
 * ExtendGlyphWidths has to run before a glyph's scaled width changes, since AddKernPair puts the
 * difference into the pair's value. Duplicates are found through marks in the core that cover one
 * first glyph at a time.
 */
#include "glyphkiln/postscript/core/Kerning.h"

#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/GlyphPath.h"

#include <cstdio>
#include <new>

namespace
{
void MarkKnownSeconds(OutlineCore& core, unsigned first)
{
    // Pairs that arrive grouped by first glyph reuse the marks; a change of first glyph or of the
    // list's size rebuilds them.
    if (core.kernFirst == first && core.kernSeconds.size() == core.glyphList.size())
        return;

    try
    {
        core.kernSeconds.assign(core.glyphList.size(), false);
    }
    catch (const std::bad_alloc&)
    {
        ThrowMallocFailed(__LINE__);
    }
    for (const TKernPair& pair : core.glyphList[first].kern)
        core.kernSeconds[pair.id] = true;
    core.kernFirst = first;
}
} // namespace

void ExtendGlyphWidths(OutlineCore& core)
{
    for (TGlyph& glyph : core.glyphList)
        glyph.oldWidth = glyph.scaledWidth;
}

void AddKernPair(OutlineCore& core, unsigned first, unsigned second, int amount)
{
    const auto isUsed = [&](unsigned place) { return place < core.glyphList.size() && core.glyphList[place].IsUsed(); };
    if (amount == 0 || !isUsed(first) || !isUsed(second))
        return;

    MarkKnownSeconds(core, first);
    if (core.kernSeconds[second])
        return;

    TGlyph& glyph = core.glyphList[first];
    try
    {
        // With a scale of 1, an amount of -50 and a width that grew from 500 to 510, the value is
        // -60.
        glyph.kern.push_back(
            {static_cast<int>(second), ScaleRounded(core, amount) + glyph.oldWidth - glyph.scaledWidth});
    }
    catch (const std::bad_alloc&)
    {
        std::fputs("** realloc failed, kerning data will be incomplete\n", stderr);
        return;
    }
    // Marked and counted after the pair is stored, so the total matches the lines that follow it.
    core.kernSeconds[second] = true;
    ++core.kernPairTotal;
}

void PrintKerning(OutlineCore& core)
{
    if (core.kernPairTotal == 0)
        return;

    AppendText(core.afmOut, "StartKernData\nStartKernPairs ", core.kernPairTotal, "\n");
    for (const TGlyph& glyph : core.glyphList)
    {
        if (!glyph.IsUsed())
            continue;
        for (const TKernPair& pair : glyph.kern)
            AppendText(core.afmOut, "KPX ", glyph.psName, " ", core.glyphList[pair.id].psName, " ", pair.value, "\n");
    }
    core.afmOut += "EndKernPairs\nEndKernData\n";
}

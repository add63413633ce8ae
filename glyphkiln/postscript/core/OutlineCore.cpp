/*
 * Keeps and searches the glyph list that the outline passes share. Names are found by a linear
 * search in a list of any order, places by a binary search that relies on ascending `glyphIndex`.
 */
#include "glyphkiln/postscript/core/OutlineCore.h"

#include <algorithm>
#include <cstdio>

int ScaleRounded(const OutlineCore& core, int value)
{
    return RoundCoordinate(value * core.outputScale);
}

TGlyph& AddGlyph(OutlineCore& core, int glyphIndex, std::string name)
{
    TGlyph& glyph = core.glyphList.emplace_back();
    glyph.glyphIndex = glyphIndex;
    glyph.name = std::move(name);
    return glyph;
}

TGlyph* FindGlyphByName(OutlineCore& core, std::string_view name)
{
    const auto found = std::ranges::find(core.glyphList, name, &TGlyph::name);
    return name.empty() || found == core.glyphList.end() ? nullptr : &*found;
}

std::optional<int> FindGlyphPlace(const OutlineCore& core, int glyphIndex)
{
    const auto found = std::ranges::lower_bound(core.glyphList, glyphIndex, {}, &TGlyph::glyphIndex);
    if (found == core.glyphList.end() || found->glyphIndex != glyphIndex)
        return std::nullopt;
    return static_cast<int>(found - core.glyphList.begin());
}

void FreeGlyphList(OutlineCore& core)
{
    // Assigning a new vector gives the memory back, which clear() would not. Forgetting
    // `kernFirst` keeps old kerning marks from being taken for those of a new list of equal size.
    core.glyphList = std::vector<TGlyph>();
    core.kernPairTotal = 0;
    core.kernFirst.reset();
}

void WarnAboutGlyph(const char* before, const TGlyph& glyph, const char* after)
{
    std::fprintf(stderr, "%s%s%s\n", before, glyph.name.c_str(), after);
}

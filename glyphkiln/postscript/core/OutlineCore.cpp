#include "glyphkiln/postscript/core/OutlineCore.h"

#include "corelane/geometry/Rounding.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int kMaxCoordinate = 1 << 28;
}

int ScaleRounded(const OutlineCore& core, int value)
{
    return RoundCoordinate(value * core.outputScale);
}

int RoundCoordinate(double value)
{
    return std::clamp(RoundToInt(value), -kMaxCoordinate, kMaxCoordinate);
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

void FreeGlyphList(OutlineCore& core)
{
    core.glyphList = std::vector<TGlyph>();
    core.kernPairTotal = 0;
    core.kernFirst.reset();
}

void WarnAboutGlyph(const char* before, const TGlyph& glyph, const char* after)
{
    std::fprintf(stderr, "%s%s%s\n", before, glyph.name.c_str(), after);
}

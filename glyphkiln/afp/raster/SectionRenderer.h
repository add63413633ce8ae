#pragma once

#include "glyphkiln/afp/raster/RasterCharSet.h"

#include <optional>
#include <span>

/// Renders the sections of a double-byte font at one size, in ascending order. The font-wide values carry over from one
/// section to the next. Every failure is a `FontError`.
class SectionRenderer
{
public:
    SectionRenderer(const RasterFontOptions& options, double pointSize);

    /// The sections above X'44' hold ideographs, which all get one box: the one measured for the first such section.
    static bool IsIdeographic(unsigned section) { return section > 0x44; }

    /// Adds the characters to the file, and returns the font-wide values that go with them.
    const RasterFontValues& RenderDBGlyphs(unsigned section, std::span<const TBitmapFontChar> characters,
                                           RasterCharSetFile& file);

private:
    void _RenderProportional(std::span<const TBitmapFontChar> characters, RasterCharSetFile& file);
    void _RenderBoxed(std::span<const TBitmapFontChar> characters, RasterCharSetFile& file);
    void _FixBox(std::span<const TBitmapFontChar> characters);

    GlyphRasterizer m_rasterizer;
    RasterFontValues m_font;
    std::optional<int> m_boxBaseline; ///< Pels from the top of the box, once it is measured.
};

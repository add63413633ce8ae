/*
 * Opens a font face at one size and resolution, renders glyphs from it and measures them in pels
 * or in thousandths of an em. A character goes from code to glyph index, is loaded into the face's
 * single glyph slot, and is then cropped and measured. Since every load overwrites that slot, a
 * glyph has to be cropped before the next one is loaded, and measuring the reference characters
 * replaces whatever was loaded before.
 */
#include "glyphkiln/afp/raster/GlyphRasterizer.h"

#include "glyphkiln/afp/raster/TSaveDbBitmapParam.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

constexpr double kDecipointsPerInch = 720;
constexpr unsigned kSymbolRange = 0xF000;
constexpr unsigned kSymbolCodeLimit = 255;

constexpr FT_Int32 kRenderFlags = FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
constexpr FT_Int32 kUnscaledFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

double PelsPerEm(int resolution, double pointSize)
{
    // At 240 pels an inch, 100 decipoints give 240 * 100 / 720 = 33.3 pels.
    return static_cast<double>(resolution) * Decipoints(pointSize) / kDecipointsPerInch;
}

UniqueFace OpenSizedFace(const RasterFontOptions& options, double pointSize, const FaceFailureTexts& failures)
{
    BString openError;
    UniqueFace face(OpenFontFace(options.fontFile, options.faceIndex, openError));
    if (!face)
        throw FontError(failures.face);

    wchar_t charmapError[kErrorTextCapacity];
    // A charmap that the face already has selected is kept; the Unicode one is looked for when
    // there is none.
    if (!face->charmap && SelectUnicodeCharmap(face.get(), charmapError) != 0)
        throw FontError(charmapError[0] != 0 ? charmapError : failures.face);

    // The size is in 1/64 point, so 10.5 points become 672. A width of 0 means the same as the
    // height.
    if (FT_Set_Char_Size(face.get(), 0, TruncateToInt(pointSize * 64), options.resolution, options.resolution) != 0)
        throw FontError(failures.size);
    return face;
}

} // namespace

MetricUnits::MetricUnits(const RasterFontOptions& options, double pointSize) : m_relative(options.relativeMetrics)
{
    // At 240 pels an inch and 100 decipoints a pel is 1000 * 720 / 24000 = 30 units. For metrics
    // in pels the factor stays 1.
    if (m_relative)
        m_unitsPerPel = kRelativeUnitsPerEm * kDecipointsPerInch /
                        (static_cast<double>(options.resolution) * Decipoints(pointSize));
}

GlyphRasterizer::GlyphRasterizer(const RasterFontOptions& options, double pointSize, const FaceFailureTexts& failures)
    : m_face(OpenSizedFace(options, pointSize, failures)), m_units(options, pointSize),
      m_emSize(options.relativeMetrics ? kRelativeUnitsPerEm : PelsPerEm(options.resolution, pointSize)),
      m_retryAsSymbol((options.flags & kRetryAsSymbol) != 0)
{
}

unsigned GlyphRasterizer::GlyphOf(unsigned unicode) const
{
    return FT_Get_Char_Index(Face(), unicode);
}

unsigned GlyphRasterizer::FindGlyph(unsigned unicode) const
{
    const unsigned glyph = GlyphOf(unicode);
    // Code 0x41 is tried again as 0xF041. The limit is exclusive, so 254 is the last code with a
    // second try.
    if (glyph == 0 && m_retryAsSymbol && unicode > 0 && unicode < kSymbolCodeLimit)
        return GlyphOf(unicode | kSymbolRange);
    return glyph;
}

EngineGlyph GlyphRasterizer::Load(unsigned glyph)
{
    const bool loaded = FT_Load_Glyph(Face(), glyph, kRenderFlags) == 0;
    const FT_GlyphSlotRec& slot = *m_face->glyph;
    // The linear advance has 16 fraction bits and the other one, used when the first is 0, has 6;
    // both lose their fraction here.
    const FT_Pos advance = slot.linearHoriAdvance != 0 ? slot.linearHoriAdvance >> 16 : slot.advance.x / 64;

    // Whatever a damaged font claims, the sums of these values must stay defined.
    const auto bounded = [](std::int64_t pels) {
        return static_cast<int>(std::clamp<std::int64_t>(pels, -0xFFFF, 0xFFFF));
    };
    return {slot.bitmap,
            loaded,
            bounded(slot.bitmap.width),
            bounded(slot.bitmap.rows),
            bounded(slot.bitmap_left),
            bounded(slot.bitmap_top),
            bounded(advance)};
}

RasterGlyph GlyphRasterizer::Crop(unsigned glyph, const EngineGlyph& loaded)
{
    // Has to come before the increment: `_RelativeIncrement` loads the glyph again without
    // rendering, which replaces the bitmap that `loaded` refers to. The bearings are copies and
    // survive that.
    auto [pattern, leftCrop, topCrop] = CropGlyphBitmap(loaded.bitmap);

    TCharMetrics metrics;
    metrics.increment = m_units.AreRelative() ? _RelativeIncrement(glyph) : static_cast<short>(loaded.advance);
    metrics.aSpace = m_units.Rounded(loaded.left + leftCrop);
    // A glyph without ink has a pattern of one blank pel. In pels its B-space is 0, while relative
    // metrics count that pel.
    metrics.bSpace = m_units.Rounded(pattern.IsEmpty() && !m_units.AreRelative() ? 0 : pattern.width);
    // The three spaces add up to the increment: increment 20, A-space 3 and B-space 12 leave 5. It
    // is negative when the ink reaches past the increment.
    metrics.cSpace = static_cast<short>(metrics.increment - metrics.aSpace - metrics.bSpace);
    metrics.ascender = metrics.baselineOffset = m_units.Rounded(loaded.top - topCrop);
    // A height of 30 with an ascender of 22 leaves 8. The result is negative for ink that ends
    // above the baseline.
    metrics.descender = m_units.Depth(pattern.height, metrics.ascender);
    return {std::move(pattern), metrics};
}

void GlyphRasterizer::MeasureReferences(const ReferenceCharacters& references, UprightMetrics& font)
{
    const RasterGlyph capM = _Render(references.capM);
    font.emSpaceIncrement = m_units.AreRelative() ? kRelativeUnitsPerEm : capM.metrics.increment;
    font.capMHeight = m_units.Truncated(capM.pattern.height);
    font.lowercaseHeight = m_units.Truncated(_Render(references.lowercaseX).pattern.height);
    font.spaceIncrement = _Render(references.space).metrics.increment;
    font.figureSpaceIncrement = _Render(references.figure).metrics.increment;
    _MeasureUnderscore(font);
}

RasterGlyph GlyphRasterizer::_Render(unsigned unicode)
{
    const unsigned glyph = FindGlyph(unicode);
    return Crop(glyph, Load(glyph));
}

void GlyphRasterizer::_MeasureUnderscore(UprightMetrics& font)
{
    // In pels the rendered underscore is measured, its height being the line's thickness. Relative
    // metrics, or a font without that glyph, use the values that the font states.
    if (!m_units.AreRelative() && GlyphOf('_') != 0)
    {
        const RasterGlyph underscore = _Render('_');
        font.underscoreWidth = underscore.pattern.height;
        font.underscorePosition = underscore.metrics.descender;
        return;
    }
    // From design units to metric units: with 2048 to the em and relative metrics, a thickness of
    // 150 becomes 73. The position changes sign because FreeType counts upwards and this record
    // downwards.
    const double scale = m_emSize / m_face->units_per_EM;
    font.underscoreWidth = RoundToInt(m_face->underline_thickness * scale);
    font.underscorePosition = RoundToInt(-m_face->underline_position * scale);
}

short GlyphRasterizer::_RelativeIncrement(unsigned glyph)
{
    // Unscaled, the advance comes in design units and is free of rounding to pels: 1139 of 2048
    // becomes 556.
    FT_Load_Glyph(Face(), glyph, kUnscaledFlags);
    return static_cast<short>(RoundToInt(m_emSize / m_face->units_per_EM * m_face->glyph->advance.x));
}

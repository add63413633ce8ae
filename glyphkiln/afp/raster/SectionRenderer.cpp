/*
 * Renders the characters of a double-byte font's sections at one size and adds their patterns and
 * metrics to a character set file. The lower sections keep each glyph's cropped shape and its own
 * metrics, and widen the font-wide values as they go. The ideographic ones place their glyphs in
 * one common box, which the first such section measures from a few reference ideographs and its
 * own characters. The font-wide values and the box's baseline persist between calls, so the order
 * of the sections matters: fixing the box overwrites what the proportional ones have gathered.
 */
#include "glyphkiln/afp/raster/SectionRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace
{

constexpr FaceFailureTexts kFaceFailures = {L"Sorbel engine initializes the font face failed",
                                            L"Sorbel engine initialize the font size failed"};

constexpr ReferenceCharacters kFullWidth = {.capM = 0xFF2D, .lowercaseX = 0xFF58, .space = 0x3000, .figure = 0xFF11};

/// Ideographs that fill their square, and that Chinese, Japanese and Korean fonts all have.
constexpr unsigned kReferenceIdeographs[] = {0x7F8E, 0x4E0A, 0x4E2D};

/// Of the box height, for a font that gives no better clue.
constexpr double kUsualAscenderShare = 0.86;

/// In pels.
struct IdeographBox
{
    int width = 0;
    int height = 0;
    int increment = 0;
    int ascender = 0;

    void Include(const EngineGlyph& glyph)
    {
        width = std::max(width, glyph.width);
        height = std::max(height, glyph.rows);
    }
};

struct ReferenceMeasure
{
    IdeographBox box;
    bool anyLoaded = false;
    std::optional<int> top;
};

// The first glyph that loads gives the increment, and all that load share in the size. `anyLoaded`
// tells the caller whether the box rests on a reference at all.
ReferenceMeasure MeasureReferenceIdeographs(GlyphRasterizer& rasterizer)
{
    ReferenceMeasure measure;
    for (const unsigned unicode : kReferenceIdeographs)
    {
        unsigned index = rasterizer.GlyphOf(unicode);
        // A font without the ideograph lends its middle glyph instead: of 9000 glyphs, number
        // 4500. With fewer than two glyphs the index stays 0, and the top of glyph 0 is not taken
        // as a reference.
        if (index == 0)
            index = static_cast<unsigned>(rasterizer.Face()->num_glyphs / 2);

        const EngineGlyph glyph = rasterizer.Load(index);
        if (!glyph.loaded)
            continue;
        if (!measure.anyLoaded)
            measure.box.increment = glyph.advance;
        if (!measure.top && index != 0)
            measure.top = glyph.top;
        measure.anyLoaded = true;
        measure.box.Include(glyph);
        // The advance counts as width too: a glyph 36 pels wide with an advance of 40 makes the
        // box 40 wide.
        measure.box.width = std::max(measure.box.width, glyph.advance);
    }
    return measure;
}

/// The box that holds the reference ideographs and the given characters. `font` stands in where nothing has a size.
IdeographBox MeasureDBFontMetrics(GlyphRasterizer& rasterizer, std::span<const TBitmapFontChar> characters,
                                  const RasterFontValues& font)
{
    auto [box, hasReference, referenceTop] = MeasureReferenceIdeographs(rasterizer);

    int maxTop = 0;
    int maxDepth = 0;
    for (const TBitmapFontChar& character : characters)
    {
        const EngineGlyph glyph = rasterizer.Load(rasterizer.GlyphOf(character.unicode));
        if (!glyph.loaded)
            continue;
        // Still 0 when no reference gave an advance. The characters then supply it, and the first
        // that makes it more than 0 decides.
        if (box.increment == 0)
            box.increment = std::max(box.width, glyph.advance);
        box.Include(glyph);
        maxTop = std::max(maxTop, glyph.top);
        // The part below the baseline: 30 rows with a top of 26 reach 4 pels down.
        maxDepth = std::max(maxDepth, glyph.rows - glyph.top);
    }

    if (box.width == 0)
        box.width = std::max(font.boxWidth, 1);
    if (box.height == 0)
        box.height = std::max(font.boxHeight, 1);

    // Width and increment may differ by one pel at most.
    const int leastWidth = std::max(box.width, box.increment) - 1;
    // The smaller of the two is raised: a width of 40 and an increment of 37 become 40 and 39. A
    // width of 1 without an increment leaves the increment at 0, which is why that is caught
    // below.
    box.width = std::max(box.width, leastWidth);
    box.increment = std::max(box.increment, leastWidth);
    if (box.increment == 0)
        box.increment = box.width;

    // A pel of room above and below the reference.
    box.height = hasReference ? box.height + 2 : std::max(box.height, maxTop + maxDepth);
    // The pel of room above the reference moves the baseline down by one. Without a reference the
    // deepest character sets it: a height of 33 and a depth of 5 give 28. Where nothing goes below
    // the baseline, a height of 50 gives 43.
    if (referenceTop)
        box.ascender = *referenceTop + 1;
    else
        box.ascender = maxDepth > 0 ? box.height - maxDepth : RoundToInt(box.height * kUsualAscenderShare);
    return box;
}

} // namespace

SectionRenderer::SectionRenderer(const RasterFontOptions& options, double pointSize)
    : m_rasterizer(options, pointSize, kFaceFailures)
{
}

// The result refers to the renderer's own values, which the next call may change, so use or copy
// them before rendering another section.
const RasterFontValues& SectionRenderer::RenderDBGlyphs(unsigned section, std::span<const TBitmapFontChar> characters,
                                                        RasterCharSetFile& file)
{
    if (IsIdeographic(section))
        _RenderBoxed(characters, file);
    else
        _RenderProportional(characters, file);
    return m_font;
}

void SectionRenderer::_RenderProportional(std::span<const TBitmapFontChar> characters, RasterCharSetFile& file)
{
    for (const TBitmapFontChar& character : characters)
    {
        const unsigned index = m_rasterizer.FindGlyph(character.unicode);
        const EngineGlyph loaded = m_rasterizer.Load(index);
        CheckRendered(character, loaded);
        RasterGlyph glyph = m_rasterizer.Crop(index, loaded);
        m_font.Include(glyph);
        // `Include` is given only the cropped glyph, so the full advance and the uncropped rows
        // are added to the box here.
        m_font.boxWidth = std::max(m_font.boxWidth, loaded.advance);
        m_font.boxHeight = std::max(m_font.boxHeight, loaded.rows);
        file.Add(character.gcgid, std::move(glyph));
    }
    m_rasterizer.MeasureReferences(kFullWidth, m_font.metrics);
}

void SectionRenderer::_RenderBoxed(std::span<const TBitmapFontChar> characters, RasterCharSetFile& file)
{
    // The baseline doubles as the sign that the box is fixed; later ideographic sections skip the
    // measuring and share the box.
    if (!m_boxBaseline)
        _FixBox(characters);

    TCharMetrics metrics;
    // The pattern is the whole box, so the increment and the B space are both its width. The
    // font's `maxIncrement` comes from the measured increment instead, and may differ from this.
    metrics.increment = metrics.bSpace = m_rasterizer.Units().Rounded(m_font.boxWidth);
    metrics.cSpace = static_cast<short>(m_font.metrics.minCSpace);
    metrics.ascender = metrics.baselineOffset = static_cast<short>(m_font.metrics.maxAscender);
    metrics.descender = static_cast<short>(m_font.metrics.maxDescender);

    for (const TBitmapFontChar& character : characters)
    {
        const EngineGlyph loaded = m_rasterizer.Load(m_rasterizer.FindGlyph(character.unicode));
        CheckRendered(character, loaded);
        // The last argument is the row where the glyph starts: a baseline 41 pels down and a top
        // of 38 give row 3.
        RasterGlyph glyph = {
            FitGlyphBitmap(loaded.bitmap, m_font.boxWidth, m_font.boxHeight, loaded.left, *m_boxBaseline - loaded.top),
            metrics};
        // A blank character spans no pattern, but keeps its increment and so still takes up its
        // place.
        if (glyph.pattern.IsEmpty())
            glyph.metrics.bSpace = 0;
        file.Add(character.gcgid, std::move(glyph));
    }
}

void SectionRenderer::_FixBox(std::span<const TBitmapFontChar> characters)
{
    // `m_font` still holds the box of the proportional sections here, which is the fallback when
    // nothing measured has a size; it is replaced only afterwards.
    const IdeographBox box = MeasureDBFontMetrics(m_rasterizer, characters, m_font);
    m_font.boxWidth = box.width;
    m_font.boxHeight = box.height;
    m_boxBaseline = box.ascender;

    const MetricUnits& units = m_rasterizer.Units();
    UprightMetrics& font = m_font.metrics;
    font.maxIncrement = units.Rounded(box.increment);
    font.maxAscender = units.Rounded(box.ascender);
    // Derived from the ascender as already rounded, so the ascender has to be set first.
    font.maxDescender = units.Depth(box.height, font.maxAscender);
    font.minASpace = 0;
    // Negative when the box is wider than its increment, which it can be by one pel.
    font.minCSpace = font.maxIncrement - units.Rounded(box.width);

    // The space and the underscore are the font's own; the other references are the box.
    m_rasterizer.MeasureReferences(kFullWidth, font);
    // Set after the call above, so that the values of the box are the ones that stay.
    font.emSpaceIncrement = font.figureSpaceIncrement = units.Truncated(box.width);
    font.capMHeight = font.lowercaseHeight = units.Truncated(box.height);
}

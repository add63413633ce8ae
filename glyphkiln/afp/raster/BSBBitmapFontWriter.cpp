/*
 * Builds single-byte raster fonts with FreeType, one coded font and one character set per size.
 * Save sorts the characters by GCGID once, and each size then renders that same list with a
 * rasterizer of its own. For every size both files are drafted before either joins the SaveCommit,
 * which is committed once, after the last size.
 */
#include "glyphkiln/afp/raster/BSBBitmapFontWriter.h"

#include "glyphkiln/afp/fields/CodedFontFields.h"
#include "glyphkiln/afp/gcgid/AlternativeGlyph.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/SaveCommit.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

namespace
{

constexpr RasterSetStyle kStyle = {.maxPatternData = 8000};

constexpr FaceFailureTexts kFaceFailures = {L"Internal text engine initializes the font face failed",
                                            L"Internal text engine initializes the font size failed"};

using GlyphNameTable = std::map<EbcdicName, unsigned>;

/// The glyphs whose names could be GCGIDs.
GlyphNameTable CollectGlyphNames(FT_Face face)
{
    GlyphNameTable table;
    // Starts at 1 because glyph 0 is the missing glyph, and FindGlyph takes 0 to mean that nothing
    // was found. A face without glyph names yields an empty table.
    for (FT_Long glyph = 1; FT_HAS_GLYPH_NAMES(face) && glyph < face->num_glyphs; ++glyph)
    {
        char name[1024] = {};
        // Only names as long as a padded GCGID are kept: "LA010000" has eight characters and
        // stays, "Aacute" has six and does not. Of several glyphs with one name the last wins.
        if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) == 0 && FixedText(name).size() == kBlankName.size())
            table[ToEbcdicName(name)] = glyph;
    }
    return table;
}

/// By its Unicode value, else by the other values of its GCGID, else by its GCGID as a glyph name; else the missing
/// glyph.
unsigned FindGlyph(const GlyphRasterizer& rasterizer, const GlyphNameTable& names, const TBitmapFontChar& character)
{
    if (const unsigned glyph = rasterizer.FindGlyph(character.unicode))
        return glyph;
    if (const unsigned glyph = FindAlternativeGlyph(rasterizer.Face(), GcgidText(character)))
        return glyph;

    const auto named = names.find(character.gcgid);
    return named != names.end() ? named->second : 0;
}

RasterFontValues RenderSBGlyphs(GlyphRasterizer& rasterizer, std::span<const TBitmapFontChar> characters,
                                RasterCharSetFile& file)
{
    const GlyphNameTable names = CollectGlyphNames(rasterizer.Face());

    RasterFontValues font;
    for (const TBitmapFontChar& character : characters)
    {
        const unsigned index = FindGlyph(rasterizer, names, character);
        const EngineGlyph loaded = rasterizer.Load(index);
        CheckRendered(character, loaded);
        RasterGlyph glyph = rasterizer.Crop(index, loaded);
        CheckPatternSize(character, glyph.pattern.width, glyph.pattern.height);
        // The font-wide values have to take in the glyph before the move below hands it to the
        // file.
        font.Include(glyph);
        file.Add(character.gcgid, std::move(glyph));
    }
    // These four characters are measured from the face itself, whether or not the set contains
    // them.
    rasterizer.MeasureReferences({.capM = 'M', .lowercaseX = 'x', .space = ' ', .figure = '1'}, font.metrics);
    return font;
}

} // namespace

BSBBitmapFontWriter::BSBBitmapFontWriter(const TCpgUtilItem& codePage, RasterFontOptions options)
    : m_codePageName(ToEbcdicName(BAnsiStr(FixedText(codePage.name)).ToUpper().View())), m_options(std::move(options))
{
}

void BSBBitmapFontWriter::AddSize(double pointSize, const wchar_t* codedFontPath, const wchar_t* charSetPath)
{
    m_sizes.push_back({pointSize, codedFontPath, charSetPath});
}

void BSBBitmapFontWriter::AddChar(std::string_view gcgid, unsigned short code, unsigned int unicode)
{
    m_characters.push_back({ToEbcdicName(gcgid), code, unicode});
}

bool BSBBitmapFontWriter::Save(char* error)
{
    CopyErrorText(error, L"");
    SortByGcgid(m_characters);
    try
    {
        SaveCommit save;
        for (const TBitmapFontSize& size : m_sizes)
        {
            // The coded font names its character set, so it takes its name last.
            FieldWriter codedFont = DraftSBCodedFontFile(size);
            RasterCharSetFile charSet = DraftSBCharSetFile(size);
            charSet.AddTo(save);
            codedFont.AddTo(save);
        }
        // An error in any size leaves the loop before this point, and the SaveCommit is destroyed
        // uncommitted.
        save.Commit();
        return true;
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message());
        return false;
    }
}

FieldWriter BSBBitmapFontWriter::DraftSBCodedFontFile(const TBitmapFontSize& size) const
{
    const CodedFontEntry entry = {ResourceName(size.charSetPath), m_codePageName};
    // The span covers just the local entry, so it is valid only until this function returns.
    return DraftCodedFont(size.codedFontPath, {&entry, 1});
}

RasterCharSetFile BSBBitmapFontWriter::DraftSBCharSetFile(const TBitmapFontSize& size) const
{
    RasterCharSetFile file(size.charSetPath, m_options, size.pointSize, kStyle);
    // Opened ahead of the rasterizer, so that a failure here comes before any glyph is rendered.
    file.Open();
    GlyphRasterizer rasterizer(m_options, size.pointSize, kFaceFailures);
    file.Draft(RenderSBGlyphs(rasterizer, m_characters, file));
    return file;
}

/*
 * Reads a FreeType face into the font-wide values, glyph metrics and paths of a conversion. An
 * opened face fills a `TPSFontInfo` with its numbers and texts, and the file's name serves as the
 * PostScript name only if those texts gave none. Glyphs then pass through the face's single glyph
 * slot, which the next load overwrites, so an outline has to be used before that. Loading is
 * unscaled, so sizes arrive in font units, and `MeasureCharacter` needs a core whose `outputScale`
 * is already set.
 */
#include "glyphkiln/postscript/core/SourceFace.h"

#include "corelane/files/BPath.h"
#include "corelane/files/FileFunctions.h"
#include "glyphkiln/afp/FocaMetrics.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/support/Bytes.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <cstdio>

namespace
{
/// The face of a drawing carries the rotation at which it is shown, which must not reach a saved font.
constexpr FT_Int32 kLoadInFontUnits =
    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

/// The first entry of the name table with that identifier.
std::string GetNameText(FT_Face face, int nameId, std::string_view fallback)
{
    // A matching record ends the search even if its text comes out empty; the fallback serves only
    // a face with no readable record of that identifier.
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i)
    {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.name_id == nameId)
            return GetPrintableText(AsText({name.string, name.string_len}));
    }
    return std::string(fallback);
}

void FillIn(std::string& text, std::string_view value)
{
    if (text.empty())
        text = value;
}
} // namespace

UniqueFace OpenSourceFace(const wchar_t* fontFile, int faceIndex)
{
    if (!FileExists(fontFile))
        throw FontError::Format(L"Font file '%s' does not exists", fontFile ? fontFile : L"");

    BString openError;
    UniqueFace face(OpenFontFace(fontFile, faceIndex, openError));
    if (!face)
        throw FontError(openError.cx_str());
    if (face->num_glyphs < 1)
        throw FontError::Format(L"The font file '%s' has no glyphs.", fontFile);

    wchar_t charmapError[kErrorTextCapacity] = {};
    // FreeType selects a Unicode charmap by itself on opening if it finds one, so only a face left
    // without any charmap needs this second attempt. A negative result gives up the font.
    if (!face->charmap && SelectUnicodeCharmap(face.get(), charmapError) < 0)
        throw FontError(charmapError);

    if (FT_HAS_FIXED_SIZES(face))
        std::fputs("Font contains bitmaps\n", stderr);
    return face;
}

void ReadFaceMetrics(FT_Face face, TPSFontInfo& info)
{
    info.underlinePosition = face->underline_position;
    info.underlineThickness = face->underline_thickness;
    info.isFixedPitch = FT_IS_FIXED_WIDTH(face);
    info.ascender = face->ascender;
    info.descender = face->descender;
    // Zero for a face that is not scalable, which `PrepareCore` refuses before it divides by this
    // value.
    info.unitsPerEm = face->units_per_EM;
    info.bbox = {static_cast<short>(face->bbox.xMin), static_cast<short>(face->bbox.yMin),
                 static_cast<short>(face->bbox.xMax), static_cast<short>(face->bbox.yMax)};
    info.forceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

int GetFaceWeightClass(FT_Face face)
{
    return face && (face->style_flags & FT_STYLE_FLAG_BOLD) ? kBoldClass : kMediumClass;
}

bool IsItalicFace(FT_Face face)
{
    return face && (face->style_flags & FT_STYLE_FLAG_ITALIC);
}

void ReadFaceTexts(FT_Face face, std::string_view defaultNotice, TPSFontInfo& info)
{
    FillIn(info.notice, GetNameText(face, TT_NAME_ID_COPYRIGHT, defaultNotice));
    FillIn(info.familyName, face->family_name ? face->family_name : "");
    FillIn(info.weight, face->style_name ? face->style_name : "");
    FillIn(info.fullName, GetNameText(face, TT_NAME_ID_FULL_NAME, ""));
    // Needs the family and weight filled in above. Without a full name in the name table, family
    // "Foo" and weight "Bold" give "Foo Bold".
    FillIn(info.fullName, info.weight.empty() ? info.familyName : info.familyName + ' ' + info.weight);
    FillIn(info.version, GetNameText(face, TT_NAME_ID_VERSION_STRING, "1.0"));
    FillIn(info.fontName, GetNameText(face, TT_NAME_ID_PS_NAME, ""));
    // This copies the full name before it is cleaned, so `MakePSTexts` has to come last.
    FillIn(info.fontName, info.fullName);
    MakePSTexts(info);
}

void NameAfterFile(const wchar_t* fontFile, TPSFontInfo& info)
{
    if (!info.fontName.empty())
        return;
    // `ReadFaceTexts` cleans the texts before this name exists, so the name needs its own
    // `MakePSName`.
    info.fontName = GetPrintableText(BPath::GetFileNameWithoutExt(fontFile).ToAnsi().View());
    MakePSName(info.fontName);
}

bool MeasureFaceGlyph(const OutlineCore& core, FT_Face face, TGlyph& glyph)
{
    if (FT_Load_Glyph(face, glyph.glyphIndex, kLoadInFontUnits) != 0)
    {
        WarnAboutGlyph("Can't load glyph ", glyph, ", skipped");
        return false;
    }

    const FT_GlyphSlotRec& loaded = *face->glyph;
    const bool hasAdvance = FT_HAS_HORIZONTAL(face);
    const auto advance = static_cast<int>(hasAdvance ? loaded.metrics.horiAdvance : loaded.metrics.width);
    const bool isOutline = loaded.format == FT_GLYPH_FORMAT_OUTLINE;
    // A glyph in another format, such as a bitmap, is measured with an empty outline, so its
    // advance is still passed on before the result is false.
    MeasureGlyph(core, isOutline ? loaded.outline : FT_Outline{}, advance, glyph);
    glyph.lsb = hasAdvance ? static_cast<int>(loaded.metrics.horiBearingX) : 0;

    if (!isOutline)
        WarnAboutGlyph("Can't access glyph ", glyph, " bbox, skipped");
    return isOutline;
}

bool LoadFaceGlyph(const OutlineCore& core, FT_Face face, TGlyph& glyph)
{
    if (!MeasureFaceGlyph(core, face, glyph))
        return false;
    DecomposeGlyphOutline(core, face->glyph->outline, glyph);
    return true;
}

void MeasureCharacter(const OutlineCore& core, FT_Face face, unsigned long character, int CharacterSize::*measure,
                      int& value)
{
    if (!face || FT_Load_Char(face, character, kLoadInFontUnits) != 0)
        return;

    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    const auto scale = [&](double length) { return RoundCoordinate(length * core.outputScale); };
    // At 2048 units per em the scale is 1000 / 2048, so an advance of 1024 becomes 500. The
    // descent is the part of the box below the baseline: height 1434 less bearing 1024 leaves 410,
    // or about 200 output units.
    const CharacterSize size{scale(metrics.horiAdvance), scale(metrics.height), scale(metrics.horiBearingY),
                             scale(static_cast<double>(metrics.height) - metrics.horiBearingY)};
    value = size.*measure;
}

#pragma once

// What the creators read from the face that they convert.

#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/postscript/core/TPSFontInfo.h"

#include <string_view>

/// The notice of a Type 1 font whose source has none.
inline constexpr std::string_view kDefaultNotice = "Sorbel";

/// Opens a face with a charmap selected, if it has a usable one. Throws `FontError`.
UniqueFace OpenSourceFace(const wchar_t* fontFile, int faceIndex);

/// Sets the lengths, `isFixedPitch` and `forceBold`.
void ReadFaceMetrics(FT_Face face, TPSFontInfo& info);

/// For the font descriptor. No face counts as medium and upright.
int GetFaceWeightClass(FT_Face face);
bool IsItalicFace(FT_Face face);

/// Fills those of the six names and notices that are still empty, from the face's name table where it has one, and
/// then applies `MakePSTexts`.
void ReadFaceTexts(FT_Face face, std::string_view defaultNotice, TPSFontInfo& info);

/// Gives a font that still has no PostScript name, because its face has neither names nor a family or style, the base
/// name of its file, made safe as every other name.
void NameAfterFile(const wchar_t* fontFile, TPSFontInfo& info);

/// Loads the face's glyph `glyph.glyphIndex` and takes its metrics (see `MeasureGlyph`). False, after a warning, when
/// the face cannot give it; else its outline stays in the face's glyph slot.
bool MeasureFaceGlyph(const OutlineCore& core, FT_Face face, TGlyph& glyph);

/// The same, and builds the glyph's path.
bool LoadFaceGlyph(const OutlineCore& core, FT_Face face, TGlyph& glyph);

/// The size of one character, in output units.
struct CharacterSize
{
    int advance = 0;
    int height = 0; ///< of its box
    int ascent = 0;
    int descent = 0; ///< positive below the baseline
};

/// Sets `value` to one measure of a character, and leaves it alone when there is no face or the glyph does not load.
/// A character that the face lacks is measured by the face's first glyph.
void MeasureCharacter(const OutlineCore& core, FT_Face face, unsigned long character, int CharacterSize::*measure,
                      int& value);

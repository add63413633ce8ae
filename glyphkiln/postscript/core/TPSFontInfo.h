#pragma once

#include "glyphkiln/outline/readers/PrivateHints.h"
#include "glyphkiln/postscript/core/OutlineCore.h"

#include <array>
#include <string>

/// The font-wide values of one conversion. Lengths are in font units; a text that the source lacks is empty.
struct TPSFontInfo
{
    double italicAngle = 0;      ///< in degrees, counter-clockwise from the vertical
    short underlinePosition = 0; ///< negative below the baseline, as is the descender
    short underlineThickness = 0;
    bool isFixedPitch = false;
    short ascender = 0;
    short descender = 0;
    unsigned short unitsPerEm = 0;
    std::array<short, 4> bbox{}; ///< xMin, yMin, xMax, yMax

    std::string notice;
    std::string familyName;
    std::string weight;
    std::string fullName;
    std::string version;
    std::string fontName;
    std::string creationDate;

    int uniqueId = 0; ///< none unless positive; the UID base of a CID-keyed font
    bool forceBold = false;
    std::string xuid; ///< CID-keyed fonts only

    /// A Type 1 font's own hint values, which the font's program keeps in place of its made ones; in font units.
    TPrivateHints privateHints;

    // For the PFM file; 0 for none.
    unsigned char firstChar = 0;
    unsigned char lastChar = 0;
    unsigned char defaultChar = 0;
    unsigned char breakChar = 0;
};

/// Makes every text but `xuid` safe for its place in a font program (see PSNames.h), and leaves out hint values that
/// are not numbers.
void MakePSTexts(TPSFontInfo& info);

/// Sets the core's scale, italic angle and font box for a conversion of this font, and switches hinting off.
/// Throws `FontError` for a font without an em, such as one that has only bitmaps.
void PrepareCore(OutlineCore& core, const TPSFontInfo& info);

/// Today's date in UTC, in the form "Mon Jan 05 2026" whatever the host's locale.
std::string GetCurrentDateText();

/// The font's own creation date, or else today's.
std::string GetCreationDateText(const TPSFontInfo& info);

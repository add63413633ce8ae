#pragma once

#include "corelane/strings/BAnsiStr.h"
#include "glyphkiln/support/OwningContainers.h"

#include <span>

/// A charstring or subroutine of a CIDFont, encrypted as the font holds it. The bytes are not its own.
struct TCIDCharString
{
    int fdIndex = 0; ///< The glyph's font dictionary; 0 for a subroutine.
    const unsigned char* data = nullptr;
    int length = 0;

    std::span<const unsigned char> View() const { return {data, static_cast<std::size_t>(length)}; }
};

/// One font dictionary of a CIDFont's FDArray. A copy has its own subroutine records, which point to the same bytes.
struct TOlSubFont
{
    static constexpr double kDefaultBlueScale = 0.039625;

    BAnsiStr FontName;
    BAnsiStr OtherSubrs; ///< Without the outer brackets.
    BAnsiStr BlueValues; ///< Without brackets.
    double BlueScale = kDefaultBlueScale;
    int lenIV = 1;
    int StdHW = 51;
    int StdVW = 81;
    int StemSnapH = 51; ///< The first of the widths.
    int StemSnapV = 81; ///< The first of the widths.
    int SubrMapOffset = 0;
    int SDBytes = 0;
    int SubrCount = 0;
    OwningVector<TCIDCharString> subroutines; ///< Fewer than `SubrCount` when the font is damaged.
    bool lenIVOmitted = false;                ///< The dictionary was read from a font, and has no /lenIV there.

    /// The lenIV that the charstrings are really encrypted with: an interpreter takes 4 where the font gives none.
    int EffectiveLenIV() const { return lenIVOmitted ? 4 : lenIV; }
};

class BOlSubFontArray : public OwningVector<TOlSubFont>
{
};

#pragma once

#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/afp/TSaveProgress.h"

#include <vector>

class BStrArray;

/// One character of a raster font to be made.
struct TGCGIDAPair
{
    char gcgid[12] = {};      ///< At most 8 characters.
    unsigned short code = 0;  ///< Its code point in the code page; in a double-byte font the high byte is the section.
    unsigned int unicode = 0; ///< The code under which the font has its glyph.
};

/// The host owns the records.
using CGCGIDAPairArray = std::vector<TGCGIDAPair*>;

/// Writer flag for symbol fonts: a character below U+00FF that the font lacks is looked for at U+F0xx.
constexpr unsigned int kRetryAsSymbol = 0x01;

/// What `SaveDBBitmapFont` is to make. The host owns all that it points to.
struct TSaveDbBitmapParam
{
    const wchar_t* fontFile = nullptr; ///< A TrueType or OpenType font.
    int faceIndex = 0;
    unsigned int flags = 0; ///< `kRetryAsSymbol` or 0.
    const TCpgUtilItem* codePage = nullptr;
    const wchar_t* typeface = nullptr;
    int resolution = 0;           ///< Pels per inch.
    bool relativeMetrics = false; ///< Metrics in 1/1000 em instead of pels.
    bool italic = false;
    bool designFlag40 = false;
    int weightClass = 0; ///< 1 to 9, as is the width class.
    int widthClass = 0;
    unsigned char fontUseFlags = 0;
    const std::vector<double>* pointSizes = nullptr;
    const BStrArray* codedFontFiles = nullptr; ///< One per point size.
    const BStrArray* charSetFiles = nullptr;   ///< One per point size; each section adds its number to the name.
    const CGCGIDAPairArray* characters = nullptr;
    TSaveProgress* progress = nullptr; ///< May be null.
};

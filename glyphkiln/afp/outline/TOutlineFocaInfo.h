#pragma once

#include "glyphkiln/afp/FocaMetrics.h"

#include <ctime>

class BPFBDrawing;

/// The description of an outline character set.
struct TOutlineFocaInfo
{
    wchar_t name[10] = {};
    wchar_t typeface[34] = {};
    std::tm creationTime = {}; ///< All zero when the file has no time stamp.
    int weightClass = kMediumClass;
    int widthClass = kMediumClass;
    int designFlags = 0;
    int gcsgid = 0;
    int fgid = 0;
    int maxVerticalSize = 0; ///< The six sizes are in decipoints.
    int nominalVerticalSize = 0;
    int minVerticalSize = 0;
    int maxHorizontalSize = 0;
    int nominalHorizontalSize = 0;
    int minHorizontalSize = 0;
    unsigned char patternTechnology = 0; ///< `kTechnologyType1` or `kTechnologyCidKeyed`.
    int fontUseFlags = 0;
    int xUnitBase = 0;
    int yUnitBase = 0;
    int xUnitsPerUnitBase = 0;
    int yUnitsPerUnitBase = 0;
    int maxBoxWidth = 0;
    int maxBoxHeight = 0;
    int fniGroupLength = 0;
    int patternAlignment = 0;
    unsigned int rasterDataCount = 0;
    int fnpGroupLength = 0;
    int fnmGroupLength = 0;
    int shapeResolutionUnitBase = 0;
    int shapeResolutionUnits = 0;
    unsigned int outlineDataCount = 0;
    int fnnGroupLength = 0;
    unsigned int fnnDataCount = 0;
    int fnnMapCount = 0;
    unsigned char orientationBits = 0; ///< Bit i is set when orientation i is present.
    CFocaOrientations orientations;
};

/// One character of an outline character set.
struct TOutlineCharPat
{
    char gcgid[10] = {};
    TCharMetrics metrics[kOrientationCount];
    char* name = nullptr; ///< The glyph name or CID text, from `new[]`, freed with the record; null when there is none.
};

/// A Type 1 component font of a CID-keyed outline character set. The loader owns all that it points to.
struct TPFBFNG
{
    int length = 0;
    unsigned char* data = nullptr; ///< Null once the drawing is loaded.
    int checksum = 0;
    char* name = nullptr;
    BPFBDrawing* drawing = nullptr;
};

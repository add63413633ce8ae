#pragma once

#include "glyphkiln/afp/FocaMetrics.h"

#include <ctime>

/// The description of a raster character set.
struct TBitmapFocaInfo
{
    wchar_t name[10] = {};
    wchar_t typeface[34] = {};
    std::tm creationTime = {}; ///< All zero when the file has no time stamp.
    unsigned char patternTechnology = kTechnologyRaster;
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
    int fontUseFlags = 0;
    int unitBase = kUnitBaseTenInches;
    int unitsPerUnitBase = 0;
    int maxBoxWidth = 0; ///< As the file has it: one less than the size in pels. So is the height.
    int maxBoxHeight = 0;
    int shapeResolutionUnitBase = 0;
    int shapeResolutionUnits = 0;
    unsigned char hasDefaultChar = 0;  ///< The Font Index starts with a blank entry.
    unsigned char orientationBits = 0; ///< Bit i is set when orientation i is present.
    CFocaOrientations orientations;
};

inline int GetPelsPerInch(const TBitmapFocaInfo& info)
{
    return (info.unitBase == kUnitBaseRelative ? info.shapeResolutionUnits : info.unitsPerUnitBase) / 10;
}

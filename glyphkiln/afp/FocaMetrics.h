#pragma once

// The metrics that raster and outline character sets have in common.

#include <array>
#include <cstddef>
#include <memory>

/// Orientations are numbered 0 to 3, for a character rotation of 0, 90, 180 and 270 degrees.
constexpr int kOrientationCount = 4;
constexpr unsigned char kAllOrientations = 0x0F;

/// Pattern technologies.
constexpr unsigned char kTechnologyOldRaster = 0x01;
constexpr unsigned char kTechnologyRaster = 0x05;
constexpr unsigned char kTechnologyCidKeyed = 0x1E;
constexpr unsigned char kTechnologyType1 = 0x1F;

/// Unit bases.
constexpr int kUnitBaseTenInches = 0;
constexpr int kUnitBaseRelative = 2;
constexpr int kRelativeUnitsPerEm = 1000;

/// Design flags.
constexpr int kDesignItalic = 0x8000;
constexpr int kDesignFlag40 = 0x4000;

/// Font use flag: all patterns have one size.
constexpr int kFontUseUniformBox = 0x02;

/// Orientation flags.
constexpr int kUniformIncrement = 0x01;
constexpr int kUniformBaselineOffset = 0x02;
constexpr int kUniformASpace = 0x04;
constexpr int kKernedCharacters = 0x08;

/// The middle of the weight and width classes, which run from 1 to 9.
constexpr int kMediumClass = 5;
constexpr int kBoldClass = 7;

/// The metrics of one character in one orientation, in the units of its character set.
struct TCharMetrics
{
    short increment = 0;
    short ascender = 0;
    short descender = 0;
    short fnmIndex = 0; ///< The number of the character's pattern in the file; take it as unsigned.
    short aSpace = 0;
    short bSpace = 0;
    short cSpace = 0;
    short baselineOffset = 0;
};

/// The font-wide metrics of one orientation.
struct TFocaOrientation
{
    // Font Orientation
    int maxBaselineOffset = 0;
    int maxCharIncrement = 0;
    int spaceIncrement = 0;
    int maxBaselineExtent = 0;
    int flags = 0;
    int emSpaceIncrement = 0;
    int figureSpaceIncrement = 0;
    int nominalCharIncrement = 0;
    int defaultBaselineIncrement = 0;
    int minASpace = 0;

    // Font Position
    int lowercaseHeight = 0;
    int capMHeight = 0;
    int maxAscender = 0;
    int maxDescender = 0;
    int underscoreWidth = 0;
    int underscoreWidthFraction = 0;
    int underscorePosition = 0;

    bool operator==(const TFocaOrientation&) const = default;
};

/// One record per orientation, null where the character set lacks it. A copy has records of its own.
struct CFocaOrientations : std::array<std::unique_ptr<TFocaOrientation>, kOrientationCount>
{
    CFocaOrientations() = default;
    CFocaOrientations(const CFocaOrientations& other) : array() { *this = other; }

    CFocaOrientations& operator=(const CFocaOrientations& other)
    {
        for (std::size_t i = 0; i < size(); ++i)
            (*this)[i] = other[i] ? std::make_unique<TFocaOrientation>(*other[i]) : nullptr;
        return *this;
    }
};

/// The record of an orientation of a `TBitmapFocaInfo` or `TOutlineFocaInfo`; null unless its bit is set as well.
template <class FocaInfo>
TFocaOrientation* FindOrientation(const FocaInfo& info, int orientation)
{
    return (info.orientationBits >> orientation & 1) != 0 ? info.orientations[orientation].get() : nullptr;
}

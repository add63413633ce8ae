/*
 * Derives the metrics of all four orientations from upright ones, for a whole font and for single
 * characters. Both paths place a sideways box with SidewaysAscender, so characters and font maxima
 * agree on where the baseline runs. Turning by 180 degrees swaps what lies above and below the
 * baseline, while a sideways turn makes the font's vertical extent the character increment.
 */
#include "glyphkiln/afp/fields/Orientations.h"

namespace
{

// Quarter turns, numbered as the records are indexed in CFocaOrientations.
enum Orientation
{
    kUpright,
    kTurned90,
    kTurned180,
    kTurned270,
};

/// The orientation flags repeat the orientation in these bits.
constexpr int kOrientationFlagShift = 5;

bool IsSideways(int orientation)
{
    return orientation == kTurned90 || orientation == kTurned270;
}

/// A box that lies on its side is centred on the baseline.
int SidewaysAscender(SplitWidth width, int orientation)
{
    // The two turns take opposite parts, so an odd width loses nothing: a whole of 7 with a half
    // of 3 gives 3 at 90 degrees and 4 at 270.
    return orientation == kTurned90 ? width.half : width.whole - width.half;
}

TFocaOrientation DeriveOrientation(const UprightMetrics& font, int orientation)
{
    const int extent = font.maxAscender + font.maxDescender;

    TFocaOrientation record;
    record.flags = orientation << kOrientationFlagShift;
    record.spaceIncrement = font.spaceIncrement;
    record.emSpaceIncrement = font.emSpaceIncrement;
    record.figureSpaceIncrement = font.figureSpaceIncrement;
    record.defaultBaselineIncrement = extent;
    record.lowercaseHeight = font.lowercaseHeight;
    record.capMHeight = font.capMHeight;
    record.underscoreWidth = font.underscoreWidth;
    record.underscorePosition = font.underscorePosition;

    if (IsSideways(orientation))
    {
        record.maxCharIncrement = extent;
        record.maxBaselineExtent = font.maxWidth.whole;
        record.maxAscender = SidewaysAscender(font.maxWidth, orientation);
    }
    else
    {
        record.maxCharIncrement = font.maxIncrement;
        record.maxBaselineExtent = extent;
        // Upside down, the descender points up and the space after a character comes before it,
        // hence the swapped sources.
        record.maxAscender = orientation == kUpright ? font.maxAscender : font.maxDescender;
        record.minASpace = orientation == kUpright ? font.minASpace : font.minCSpace;
        if (font.minASpace < 0 || font.minCSpace < 0)
            record.flags |= kKernedCharacters;
    }
    record.maxBaselineOffset = record.maxAscender;
    // Taken as the remainder, so that ascender and descender always add up to the baseline extent.
    record.maxDescender = record.maxBaselineExtent - record.maxAscender;
    return record;
}

} // namespace

CFocaOrientations DeriveOrientations(const UprightMetrics& font)
{
    CFocaOrientations orientations;
    for (int i = 0; i < kOrientationCount; ++i)
        orientations[i] = std::make_unique<TFocaOrientation>(DeriveOrientation(font, i));
    return orientations;
}

TCharMetrics RotateCharMetrics(const TCharMetrics& upright, SplitWidth width, int height, const UprightMetrics& font,
                               int orientation)
{
    if (orientation == kUpright)
        return upright;

    TCharMetrics turned = upright;
    if (IsSideways(orientation))
    {
        turned.increment = static_cast<short>(font.maxAscender + font.maxDescender);
        turned.ascender = static_cast<short>(SidewaysAscender(width, orientation));
        turned.descender = static_cast<short>(width.whole - turned.ascender);
        // The three spaces add up to the increment. With font maxima of 10 and 4, a height of 8
        // and an ascender of 6, they are 2, 8 and 4, which makes 14.
        turned.aSpace = static_cast<short>(font.maxDescender - height + upright.ascender);
        turned.bSpace = static_cast<short>(height);
        turned.cSpace = static_cast<short>(font.maxAscender - upright.ascender);
    }
    else
    {
        // A box 8 high with an ascender of 6 has 2 above the baseline once turned, and 6 below.
        turned.ascender = static_cast<short>(height - upright.ascender);
        turned.descender = upright.ascender;
    }
    // The sideways spaces above are those for 90 degrees, and 270 runs the other way. At 180 the
    // swap acts on the upright spaces copied at the start.
    if (orientation != kTurned90)
        std::swap(turned.aSpace, turned.cSpace);
    // Set last, since the ascender it repeats differs by branch.
    turned.baselineOffset = turned.ascender;
    return turned;
}

/*
 * Prepares the values that outline character sets store about their characters and about the font
 * as a whole. MeasureExtremes reduces the glyphs to upright font metrics, which GetIndexMetrics
 * hands on with each glyph's own values to be turned into an orientation. When a loaded set is
 * being replaced, DescribeOutlineFont starts from its descriptor, and KeepLoadedOrientations
 * merges its values into orientation records that are already filled.
 */
#include "glyphkiln/postscript/core/OutlineCharSet.h"

#include "corelane/strings/BString.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
// Pairs the width with its half, cut toward zero: 501 gives 501 and 250.
SplitWidth Split(int width)
{
    return {width, width / 2};
}

int GetRightBearing(const TGlyph& glyph)
{
    // An advance of 600, a width of 500 and a left bearing of 40 leave 60; the result is negative
    // for a glyph that reaches beyond its advance.
    return glyph.metricAdvance - glyph.metricWidth - glyph.metricLeft;
}

void KeepLoadedValues(TFocaOrientation& record, const TFocaOrientation& loaded, bool sideways)
{
    record.spaceIncrement = loaded.spaceIncrement;
    record.flags = loaded.flags;
    record.emSpaceIncrement = loaded.emSpaceIncrement;
    record.figureSpaceIncrement = loaded.figureSpaceIncrement;
    record.nominalCharIncrement = loaded.nominalCharIncrement;
    record.defaultBaselineIncrement = loaded.defaultBaselineIncrement;
    // Upright and upside-down records keep the value made from the glyphs for now;
    // KeepLoadedExtremes then takes the smaller one.
    if (sideways)
        record.minASpace = loaded.minASpace;

    record.lowercaseHeight = loaded.lowercaseHeight;
    record.capMHeight = loaded.capMHeight;
    record.underscoreWidth = loaded.underscoreWidth;
    record.underscoreWidthFraction = loaded.underscoreWidthFraction;
    record.underscorePosition = loaded.underscorePosition;
}

/// A value as the field holds it, so that the extremes are compared as they are read back.
int StoredSigned(int value)
{
    return static_cast<std::int16_t>(value);
}

int StoredUnsigned(int value)
{
    // For fields that are read back without a sign: -1 becomes 65535 here, but stays -1 in
    // StoredSigned.
    return static_cast<std::uint16_t>(value);
}

/// A loaded set's extremes may reach beyond the characters that are written again: its Font Index may leave out those
/// of the nominal increment, and it may have been made from other glyphs. Printers space and clip lines by these
/// values, so a save only ever widens them.
void KeepLoadedExtremes(TFocaOrientation& record, const TFocaOrientation& loaded)
{
    record.maxBaselineOffset = std::max(StoredSigned(record.maxBaselineOffset), loaded.maxBaselineOffset);
    record.maxCharIncrement = std::max(StoredUnsigned(record.maxCharIncrement), loaded.maxCharIncrement);
    record.maxBaselineExtent = std::max(StoredUnsigned(record.maxBaselineExtent), loaded.maxBaselineExtent);
    record.minASpace = std::min(StoredSigned(record.minASpace), loaded.minASpace);
    record.maxAscender = std::max(StoredSigned(record.maxAscender), loaded.maxAscender);
    record.maxDescender = std::max(StoredSigned(record.maxDescender), loaded.maxDescender);
}
} // namespace

TCharSetEntry::TCharSetEntry(std::string_view gcgid, int code, const TGlyph* glyph)
    : gcgid(gcgid.substr(0, std::tuple_size_v<EbcdicName>)), gcgidEbcdic(ToEbcdicName(gcgid)), code(code), glyph(glyph)
{
}

void SortCharSetEntries(CharSetEntries& entries)
{
    // The EBCDIC bytes decide, and there capital letters come before digits, the reverse of ASCII,
    // so sorting by `gcgid` would give another order.
    std::ranges::stable_sort(entries, {}, &TCharSetEntry::gcgidEbcdic);
}

bool HasOrientation(const TOutlineFocaInfo& info, int i)
{
    // With the bits 0101, orientations 0 and 2 are there and 1 is not; 7 is out of range and asks
    // for bit 0, which is set.
    return (info.orientationBits >> (i > 0 && i < kOrientationCount ? i : 0) & 1) != 0;
}

FontDescriptor DescribeOutlineFont(const wchar_t* typeface, const TOutlineFocaInfo* loaded, int weightClass,
                                   int widthClass, bool italic)
{
    FontDescriptor descriptor;
    descriptor.weightClass = weightClass;
    descriptor.widthClass = widthClass;
    descriptor.designFlags = italic ? kDesignItalic : 0;
    // Replaces the whole descriptor, the classes and the italic flag included, so the typeface has
    // to be set after it.
    if (loaded)
        descriptor = DescriptorOf(*loaded);
    if (typeface && *typeface)
        descriptor.typeface = BString::ToAnsiS(typeface).View();
    return descriptor;
}

UprightMetrics MeasureExtremes(std::span<const TGlyph> glyphs)
{
    UprightMetrics font;
    // Starts at the far ends of the range, so that a largest descender below zero, or a smallest
    // space above it, is not lost to a zero. With no glyphs these start values are what is
    // returned.
    font.maxDescender = SHRT_MIN;
    font.minASpace = font.minCSpace = SHRT_MAX;
    int maxWidth = SHRT_MIN;
    for (const TGlyph& glyph : glyphs)
    {
        font.maxAscender = std::max(font.maxAscender, glyph.metricTop);
        font.maxDescender = std::max(font.maxDescender, glyph.metricBottom);
        font.maxIncrement = std::max(font.maxIncrement, glyph.metricAdvance);
        font.minASpace = std::min(font.minASpace, glyph.metricLeft);
        font.minCSpace = std::min(font.minCSpace, GetRightBearing(glyph));
        maxWidth = std::max<int>(maxWidth, glyph.metricWidth);
    }
    font.maxWidth = Split(maxWidth);
    return font;
}

void KeepLoadedOrientations(CFocaOrientations& orientations, const TOutlineFocaInfo& loaded)
{
    for (int i = 0; i < kOrientationCount; ++i)
    {
        // The upright record counts even if its bit is not set. `orientations` must hold a record
        // wherever the loaded set has one that passes this test.
        if (loaded.orientations[i] && (i == 0 || HasOrientation(loaded, i)))
        {
            KeepLoadedValues(*orientations[i], *loaded.orientations[i], i % 2 == 1);
            KeepLoadedExtremes(*orientations[i], *loaded.orientations[i]);
        }
    }
}

TCharMetrics GetIndexMetrics(const TGlyph& glyph, const UprightMetrics& font, int orientation)
{
    TCharMetrics upright;
    upright.increment = static_cast<short>(glyph.metricAdvance);
    // Upright, the baseline offset is the same as the ascender.
    upright.ascender = upright.baselineOffset = static_cast<short>(glyph.metricTop);
    upright.descender = static_cast<short>(glyph.metricBottom);
    upright.aSpace = static_cast<short>(glyph.metricLeft);
    upright.bSpace = static_cast<short>(glyph.metricWidth);
    upright.cSpace = static_cast<short>(GetRightBearing(glyph));
    return RotateCharMetrics(upright, Split(glyph.metricWidth), glyph.metricHeight, font, orientation);
}

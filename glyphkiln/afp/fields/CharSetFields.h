#pragma once

// The fields that raster and outline character sets share. A reader takes what a short field lacks as zero, and only
// whole groups. A writer cuts a metric to its low 16 bits, and fails on a size or count that is too large.

#include "glyphkiln/afp/fields/FieldText.h"
#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/afp/FocaMetrics.h"

#include <optional>
#include <span>
#include <vector>

constexpr int kFontOrientationGroupLength = 26;
constexpr int kFontIndexGroupLength = 28;
constexpr int kFontPositionGroupLength = 22;
constexpr int kPatternMapGroupLength = 8;
constexpr int kNameMapGroupLength = 12;

struct FontDescriptor
{
    std::string typeface; ///< ANSI.
    int weightClass = 0;
    int widthClass = 0;
    int maxVerticalSize = 0;
    int nominalVerticalSize = 0;
    int minVerticalSize = 0;
    int maxHorizontalSize = 0;
    int nominalHorizontalSize = 0;
    int minHorizontalSize = 0;
    int designFlags = 0;
    int gcsgid = 0;
    int fgid = 0;
};

void Write(FieldWriter& file, const FontDescriptor& descriptor);
FontDescriptor ReadFontDescriptor(ByteSpan data);

struct TBitmapFocaInfo;
struct TOutlineFocaInfo;

/// Between the field and the description of a character set.
FontDescriptor DescriptorOf(const TBitmapFocaInfo& info);
FontDescriptor DescriptorOf(const TOutlineFocaInfo& info);
void ApplyDescriptor(const FontDescriptor& descriptor, TBitmapFocaInfo& info);
void ApplyDescriptor(const FontDescriptor& descriptor, TOutlineFocaInfo& info);

struct FontControl
{
    int technology = 0;
    int fontType = 0; ///< Byte 2, which only the old raster technology uses.
    int fontUseFlags = 0;
    int xUnitBase = 0;
    int yUnitBase = 0;
    int xUnitsPerUnitBase = 0;
    int yUnitsPerUnitBase = 0;
    int maxBoxWidth = 0; ///< One less than the size in pels, as is the height.
    int maxBoxHeight = 0;
    int fnoGroupLength = kFontOrientationGroupLength;
    int fniGroupLength = kFontIndexGroupLength;
    int patternAlignment = 0;
    std::uint64_t rasterDataCount = 0;
    int fnpGroupLength = kFontPositionGroupLength;
    int fnmGroupLength = 0;

    // Written only with relative units.
    int xShapeResolutionUnitBase = 0;
    int yShapeResolutionUnitBase = 0;
    int xShapeResolutionUnits = 0;
    int yShapeResolutionUnits = 0;

    // Written only for an outline technology.
    std::uint64_t outlineDataCount = 0;
    int fnnGroupLength = 0;
    std::uint64_t fnnDataCount = 0;
    int fnnMapCount = 0;
};

/// The technology, units and group lengths of a set to be written; the caller adds flags, box and counts.
FontControl RasterFontControl(int pelsPerInch, bool relativeMetrics);
FontControl OutlineFontControl(int technology);

void Write(FieldWriter& file, const FontControl& control);
FontControl ReadFontControl(ByteSpan data);

/// One group of a Font Patterns Map.
struct PatternMapEntry
{
    int width = 0; ///< In pels, as is the height; 65,536 at most.
    int height = 0;
    std::uint32_t offset = 0;
};

/// Adds the entry of a pattern whose bits follow those of the last.
void AppendPatternMapEntry(std::vector<PatternMapEntry>& entries, int width, int height);

void WritePatternMap(FieldWriter& file, std::span<const PatternMapEntry> entries);

/// `groupLength`, the Font Control's, tells only how many groups there are: they lie eight bytes apart.
std::vector<PatternMapEntry> ReadPatternMap(ByteSpan data, int groupLength);

/// The orientation (0 to 3) that a rotation value stands for, if any.
std::optional<int> OrientationOfRotation(unsigned int rotation);

/// The Font Orientation and the Font Position, with a group for each record that exists and whose bit is set.
void WriteOrientationFields(FieldWriter& file, const CFocaOrientations& orientations,
                            unsigned int orientationBits = kAllOrientations);

/// Fills in the records that the groups name, creating them as needed, and returns their bits. An unknown rotation
/// ends the field. The Font Position values of a record stay.
unsigned char ReadFontOrientation(ByteSpan data, CFocaOrientations& orientations);

/// Applies the groups to the records that exist, from orientation 0 on.
void ReadFontPosition(ByteSpan data, CFocaOrientations& orientations);

/// The orientation that a set's Font Index of this number (0 to 3) describes. The fields follow the orientations that
/// are present; any beyond those go to the absent ones.
int OrientationOfFontIndex(int number, unsigned int orientationBits);

/// One group of a Font Index. As constructed it is the group of the default character.
struct FontIndexEntry
{
    EbcdicName gcgid = kBlankName;
    TCharMetrics metrics = {};
};

/// One field; pass `kFieldContinued` when the next one goes on with the same orientation.
void WriteFontIndex(FieldWriter& file, std::span<const FontIndexEntry> entries, std::uint8_t flags = 0);

/// `groupLength` is the Font Control's; 0 gives no entries.
std::vector<FontIndexEntry> ReadFontIndex(ByteSpan data, int groupLength);

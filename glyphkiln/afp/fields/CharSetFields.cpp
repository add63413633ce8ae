/*
 * Converts the descriptive fields of a character set between their bytes and records. A layout
 * names the values of a field in byte order, and the same layout drives both the writer and the
 * reader, so the two directions cannot drift apart. Orientation and position fields belong
 * together: a position group carries no rotation and is matched to its orientation by order alone.
 * The orientation bits that reading returns also tell which rotation a font index serves.
 */
#include "glyphkiln/afp/fields/CharSetFields.h"

#include "corelane/geometry/Rounding.h"
#include "glyphkiln/afp/fields/FieldLayout.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"

namespace
{

/// A rotation holds its degrees in the upper nine bits.
constexpr unsigned int kQuarterTurn = 90 << 7;

// The order of the calls is the order in the field, and the runs of zeros hold the later values at
// their offsets. Moving or dropping a line changes what is written and what is read alike.
constexpr auto kDescriptorLayout = [](auto& io, auto& descriptor) {
    io.Description(descriptor.typeface);
    io.U8(descriptor.weightClass);
    io.U8(descriptor.widthClass);
    io.U16(descriptor.maxVerticalSize);
    io.U16(descriptor.nominalVerticalSize);
    io.U16(descriptor.minVerticalSize);
    io.U16(descriptor.maxHorizontalSize);
    io.U16(descriptor.nominalHorizontalSize);
    io.U16(descriptor.minHorizontalSize);
    io.Zeros(18);
    io.U16(descriptor.designFlags);
    io.Zeros(10);
    io.U16(descriptor.gcsgid);
    io.U16(descriptor.fgid);
};

// The field has three parts, and each later one can follow only if the one before it is there.
// When `Continues` says no the layout returns, so on reading the remaining members keep their
// defaults.
constexpr auto kControlLayout = [](auto& io, auto& control) {
    io.Constant(0x01, 1);
    io.U8(control.technology);
    io.U8(control.fontType);
    io.U8(control.fontUseFlags);
    io.U8(control.xUnitBase);
    io.U8(control.yUnitBase);
    io.U16(control.xUnitsPerUnitBase);
    io.U16(control.yUnitsPerUnitBase);
    io.U16(control.maxBoxWidth);
    io.U16(control.maxBoxHeight);
    io.U8(control.fnoGroupLength);
    io.U8(control.fniGroupLength);
    io.U8(control.patternAlignment);
    io.U24(control.rasterDataCount);
    io.U8(control.fnpGroupLength);
    io.U8(control.fnmGroupLength);

    // The shape resolution belongs to relative units, where the units per em say nothing about the
    // resolution of the patterns.
    if (!io.Continues(control.yUnitBase == kUnitBaseRelative))
        return;
    io.U8(control.xShapeResolutionUnitBase);
    io.U8(control.yShapeResolutionUnitBase);
    io.U16(control.xShapeResolutionUnits);
    io.U16(control.yShapeResolutionUnits);

    // Only the two outline technologies need the part from here on. It lies behind the shape
    // resolution, so an outline font must use relative units too, as `OutlineFontControl`
    // arranges.
    if (!io.Continues(control.technology == kTechnologyType1 || control.technology == kTechnologyCidKeyed))
        return;
    io.U32(control.outlineDataCount);
    io.Zeros(3);
    io.U8(control.fnnGroupLength);
    io.U32(control.fnnDataCount);
    io.U16(control.fnnMapCount);
};

constexpr auto kPatternMapLayout = [](auto& io, auto& entry) {
    io.BoxSize(entry.width);
    io.BoxSize(entry.height);
    io.U32(entry.offset);
};

/// The start of a Font Orientation group, which tells whose values follow.
constexpr auto kRotationLayout = [](auto& io, auto&& rotation) {
    io.Zeros(2);
    io.U16(rotation);
};

// Continues a group that `kRotationLayout` has begun on the same `io`; the rotation comes first
// because it decides which record these values go to.
constexpr auto kOrientationLayout = [](auto& io, auto& orientation) {
    io.Signed(orientation.maxBaselineOffset);
    io.Unsigned(orientation.maxCharIncrement);
    io.Unsigned(orientation.spaceIncrement);
    io.Unsigned(orientation.maxBaselineExtent);
    io.U8(orientation.flags);
    io.Zeros(1);
    io.Unsigned(orientation.emSpaceIncrement);
    io.Zeros(2);
    io.Unsigned(orientation.figureSpaceIncrement);
    io.Unsigned(orientation.nominalCharIncrement);
    io.Unsigned(orientation.defaultBaselineIncrement);
    io.Signed(orientation.minASpace);
};

// Holds no rotation, so whoever reads or writes these groups must keep them in step with the
// orientation groups.
constexpr auto kPositionLayout = [](auto& io, auto& orientation) {
    io.Zeros(2);
    io.Signed(orientation.lowercaseHeight);
    io.Signed(orientation.capMHeight);
    io.Signed(orientation.maxAscender);
    io.Signed(orientation.maxDescender);
    io.Zeros(5);
    io.Constant(0x01, 1);
    io.Zeros(1);
    io.Unsigned(orientation.underscoreWidth);
    io.U8(orientation.underscoreWidthFraction);
    io.Signed(orientation.underscorePosition);
};

// The writer and the reader of the font index share this layout; apart from the GCGID all values
// go into the entry's `metrics`.
constexpr auto kIndexLayout = [](auto& io, auto& entry) {
    io.Name(entry.gcgid);
    io.Signed(entry.metrics.increment);
    io.Signed(entry.metrics.ascender);
    io.Signed(entry.metrics.descender);
    io.Zeros(2);
    io.Signed(entry.metrics.fnmIndex);
    io.Signed(entry.metrics.aSpace);
    io.Signed(entry.metrics.bSpace);
    io.Signed(entry.metrics.cSpace);
    io.Zeros(2);
    io.Signed(entry.metrics.baselineOffset);
};

/// The descriptor's numbers, which have the same names in the field and in both kinds of description.
void CopyDescriptorNumbers(const auto& from, auto& to)
{
    // The typeface is left out, as the field holds it as narrow text and the descriptions as a
    // wide array.
    to.weightClass = from.weightClass;
    to.widthClass = from.widthClass;
    to.maxVerticalSize = from.maxVerticalSize;
    to.nominalVerticalSize = from.nominalVerticalSize;
    to.minVerticalSize = from.minVerticalSize;
    to.maxHorizontalSize = from.maxHorizontalSize;
    to.nominalHorizontalSize = from.nominalHorizontalSize;
    to.minHorizontalSize = from.minHorizontalSize;
    to.designFlags = from.designFlags;
    to.gcsgid = from.gcsgid;
    to.fgid = from.fgid;
}

FontDescriptor DescriptorOfInfo(const auto& info)
{
    FontDescriptor descriptor;
    // The view has a fixed length, so a typeface that fills all its `kDescriptionLength`
    // characters needs no terminator to be read.
    descriptor.typeface = BString(std::wstring_view(info.typeface, kDescriptionLength)).ToAnsi().View();
    CopyDescriptorNumbers(info, descriptor);
    return descriptor;
}

void ApplyDescriptorToInfo(const FontDescriptor& descriptor, auto& info)
{
    // `copy` writes no terminator and leaves the rest of the array alone. Without the fill, a
    // short typeface would keep the tail of a longer one that stood there before.
    std::ranges::fill(info.typeface, L'\0');
    BString(descriptor.typeface.c_str()).View().copy(info.typeface, kDescriptionLength);
    CopyDescriptorNumbers(descriptor, info);
}

// The common start of outline fonts and of raster fonts with relative metrics: both axes count in
// fractions of the em.
FontControl RelativeFontControl()
{
    FontControl control;
    control.xUnitBase = control.yUnitBase = kUnitBaseRelative;
    control.xUnitsPerUnitBase = control.yUnitsPerUnitBase = kRelativeUnitsPerEm;
    return control;
}

} // namespace

void Write(FieldWriter& file, const FontDescriptor& descriptor)
{
    WriteRecord(file, FieldId::FontDescriptor, descriptor, kDescriptorLayout);
}

FontDescriptor ReadFontDescriptor(ByteSpan data)
{
    return ReadRecord<FontDescriptor>(data, kDescriptorLayout);
}

FontDescriptor DescriptorOf(const TBitmapFocaInfo& info)
{
    return DescriptorOfInfo(info);
}

FontDescriptor DescriptorOf(const TOutlineFocaInfo& info)
{
    return DescriptorOfInfo(info);
}

void ApplyDescriptor(const FontDescriptor& descriptor, TBitmapFocaInfo& info)
{
    ApplyDescriptorToInfo(descriptor, info);
}

void ApplyDescriptor(const FontDescriptor& descriptor, TOutlineFocaInfo& info)
{
    ApplyDescriptorToInfo(descriptor, info);
}

// The resolution is given in pels per ten inches, so 300 per inch becomes 3000. With relative
// metrics the units per unit base are taken by the em, and the number goes into the shape
// resolution instead.
FontControl RasterFontControl(int pelsPerInch, bool relativeMetrics)
{
    const int pelsPerTenInches = TruncateToInt(pelsPerInch * 10.0);

    FontControl control = relativeMetrics ? RelativeFontControl() : FontControl();
    control.technology = kTechnologyRaster;
    control.fnmGroupLength = kPatternMapGroupLength;
    if (relativeMetrics)
        control.xShapeResolutionUnits = control.yShapeResolutionUnits = pelsPerTenInches;
    else
        control.xUnitsPerUnitBase = control.yUnitsPerUnitBase = pelsPerTenInches;
    return control;
}

// Sets up the name map's group length where a raster font has that of the pattern map. The data
// counts are left for the caller to fill in.
FontControl OutlineFontControl(int technology)
{
    FontControl control = RelativeFontControl();
    control.technology = technology;
    control.fnnGroupLength = kNameMapGroupLength;
    return control;
}

void Write(FieldWriter& file, const FontControl& control)
{
    WriteRecord(file, FieldId::FontControl, control, kControlLayout);
}

FontControl ReadFontControl(ByteSpan data)
{
    return ReadRecord<FontControl>(data, kControlLayout);
}

// Patterns lie one behind another, so each offset follows from the entry before it. If the last
// pattern starts at 40 and takes 24 bytes, the new one starts at 64. Entries must therefore be
// appended in the order in which the patterns are written.
void AppendPatternMapEntry(std::vector<PatternMapEntry>& entries, int width, int height)
{
    const PatternMapEntry last = entries.empty() ? PatternMapEntry() : entries.back();
    entries.push_back({width, height, static_cast<std::uint32_t>(last.offset + PatternBytes(last.width, last.height))});
}

void WritePatternMap(FieldWriter& file, std::span<const PatternMapEntry> entries)
{
    WriteGroups(file, FieldId::FontPatternsMap, entries, kPatternMapLayout);
}

std::vector<PatternMapEntry> ReadPatternMap(ByteSpan data, int groupLength)
{
    // A group length of 0 or less gives no entries and avoids the division. The declared length
    // sets only the number of entries; each is read at the fixed length.
    const std::size_t count = groupLength > 0 ? data.size() / groupLength : 0;
    return ReadGroups<PatternMapEntry>(ByteReader(data).Take(count * kPatternMapGroupLength), kPatternMapGroupLength,
                                       kPatternMapLayout);
}

// Accepts exact quarter turns below a full one. 270 degrees are stored as 34560, which is 3 times
// 11520 and gives 3; 45 degrees leave a remainder and 360 degrees give 4, so both yield nothing.
std::optional<int> OrientationOfRotation(unsigned int rotation)
{
    if (rotation % kQuarterTurn != 0 || rotation / kQuarterTurn >= kOrientationCount)
        return std::nullopt;
    return static_cast<int>(rotation / kQuarterTurn);
}

// Writes the orientations whose bit is set and whose record exists; a bit without a record is
// passed over.
void WriteOrientationFields(FieldWriter& file, const CFocaOrientations& orientations, unsigned int orientationBits)
{
    LayoutWriter orientationGroups(file);
    LayoutWriter positionGroups(file);
    for (int i = 0; i < kOrientationCount; ++i)
    {
        if (!orientations[i] || (orientationBits >> i & 1) == 0)
            continue;
        // One loop fills both writers, so the groups of the two fields agree in number and order,
        // on which `ReadFontPosition` relies.
        kRotationLayout(orientationGroups, i * kQuarterTurn);
        kOrientationLayout(orientationGroups, *orientations[i]);
        kPositionLayout(positionGroups, *orientations[i]);
    }
    // The orientations go out first, because reading them creates the records that the positions
    // are then stored in.
    file.Write(FieldId::FontOrientation, orientationGroups.Out().Data());
    file.Write(FieldId::FontPosition, positionGroups.Out().Data());
}

// Returns one bit for each rotation found: groups for 0 and 90 degrees give 3. The caller needs
// these bits to assign the font indexes.
unsigned char ReadFontOrientation(ByteSpan data, CFocaOrientations& orientations)
{
    unsigned char bits = 0;
    for (const ByteSpan group : SplitGroups(data, kFontOrientationGroupLength))
    {
        LayoutReader io(group);
        unsigned int rotation = 0;
        kRotationLayout(io, rotation);
        const std::optional<int> orientation = OrientationOfRotation(rotation);
        // An unknown rotation ends the reading, and the groups before it stay valid.
        if (!orientation)
            break;

        std::unique_ptr<TFocaOrientation>& record = orientations[*orientation];
        // A record that exists already is reused, so values that this field does not carry, such
        // as the positions, survive.
        if (!record)
            record = std::make_unique<TFocaOrientation>();
        kOrientationLayout(io, *record);
        bits |= 1 << *orientation;
    }
    return bits;
}

// Needs the records that `ReadFontOrientation` made. The groups are dealt out to them by ascending
// rotation, so with records for 0 and 180 degrees the second group goes to 180.
void ReadFontPosition(ByteSpan data, CFocaOrientations& orientations)
{
    const std::vector<ByteSpan> groups = SplitGroups(data, kFontPositionGroupLength);
    auto group = groups.begin();
    for (const std::unique_ptr<TFocaOrientation>& record : orientations)
    {
        // An absent record uses up no group, and once the groups run out the remaining records
        // keep their values.
        if (!record || group == groups.end())
            continue;
        LayoutReader io(*group++);
        kPositionLayout(io, *record);
    }
}

// Font indexes come only for the orientations in use, in ascending order. The bits 0101 turn the
// order into 0, 2, 1, 3, so index number 1 serves orientation 2. `number` must lie between 0 and
// 3, as it is used as a subscript.
int OrientationOfFontIndex(int number, unsigned int orientationBits)
{
    std::array<int, kOrientationCount> order = {0, 1, 2, 3};
    // The partition has to be stable, or the orientations in use could lose their ascending order.
    std::ranges::stable_partition(order, [=](int orientation) { return (orientationBits >> orientation & 1) != 0; });
    return order[number];
}

void WriteFontIndex(FieldWriter& file, std::span<const FontIndexEntry> entries, std::uint8_t flags)
{
    WriteGroups(file, FieldId::FontIndex, entries, kIndexLayout, flags);
}

std::vector<FontIndexEntry> ReadFontIndex(ByteSpan data, int groupLength)
{
    // Here the declared group length is passed on as the size of a group, unlike in
    // `ReadPatternMap`.
    return ReadGroups<FontIndexEntry>(data, groupLength, kIndexLayout);
}

/*
 * Reads the fields of old raster character sets into the same structures that today's sets use.
 * The descriptor comes before the position field, since it creates the orientation record that the
 * latter fills, and the control comes before the index, since it gives the group length, the
 * offset alignment and the font type. The index yields patterns without bits; `CropASpace` has an
 * effect once those are attached.
 */
#include "glyphkiln/afp/raster/OldRasterFields.h"

#include "glyphkiln/afp/fields/FieldLayout.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr std::size_t kRotationOffset = 54;
constexpr std::size_t kUnderscoreOffset = 69;

/// The Font Control ends with the raster data count.
constexpr std::size_t kControlLength = 20;

/// The font type of a set whose Font Index gives no box sizes.
constexpr int kFontTypeWithoutBoxes = 4;

/// The alignment is a power of two. An offset that outgrows 32 bits still has to lie beyond the data.
unsigned AlignedOffset(std::uint64_t units, int alignment)
{
    // Three units at alignment 3 are byte 24. The mask keeps the shift count below 32, so a 32-bit
    // offset cannot overflow the 64 bits before it is capped.
    return static_cast<unsigned>(
        std::min<std::uint64_t>(units << (alignment & 31), std::numeric_limits<unsigned>::max()));
}

TCharPattern ReadCharacter(ByteReader in, const FontControl& control)
{
    TCharPattern pattern;
    TCharMetrics& metrics = pattern.metrics[0];
    SetFixedText(pattern.name, FromEbcdicText(in.Take(sizeof(EbcdicName))));
    metrics.increment = in.S16();
    // Sizes are stored less one: 15 means 16 pels.
    pattern.width = static_cast<unsigned short>(in.U16() + 1);
    pattern.height = static_cast<unsigned short>(in.U16() + 1);
    pattern.offset = AlignedOffset(in.U32(), control.patternAlignment);
    metrics.aSpace = in.S16();
    metrics.bSpace = in.S16();
    metrics.cSpace = in.S16();

    // Cleared after the whole group is read, because the reader has to pass the size fields to
    // reach the offset and the spaces.
    if (control.fontType == kFontTypeWithoutBoxes)
        pattern.width = pattern.height = 0;
    return pattern;
}

} // namespace

void ReadOldFontDescriptor(ByteSpan data, TBitmapFocaInfo& info)
{
    FontDescriptor descriptor = ReadFontDescriptor(data);
    // Puts the values that `info` already holds into the descriptor, so that applying it leaves
    // these five unchanged.
    descriptor.maxHorizontalSize = info.maxHorizontalSize;
    descriptor.nominalHorizontalSize = info.nominalHorizontalSize;
    descriptor.minHorizontalSize = info.minHorizontalSize;
    descriptor.gcsgid = info.gcsgid;
    descriptor.fgid = info.fgid;
    ApplyDescriptor(descriptor, info);

    ByteReader in(data);
    in.Seek(kRotationOffset);
    // An unknown rotation counts as orientation 0.
    const int orientation = OrientationOfRotation(in.U16()).value_or(0);
    auto& record = info.orientations[orientation];
    if (!record)
        record = std::make_unique<TFocaOrientation>();
    info.orientationBits |= 1 << orientation;

    in.Seek(kUnderscoreOffset);
    record->underscoreWidth = in.U16();
    record->underscoreWidthFraction = in.U8();
    record->underscorePosition = in.S16();
}

FontControl ReadOldFontControl(ByteSpan data)
{
    FontControl control = ReadFontControl(ByteReader(data).Take(kControlLength));
    // Drops the other use flags, so that they don't reach code that reads them in today's sense.
    control.fontUseFlags &= kFontUseUniformBox;
    return control;
}

void ReadOldFontPosition(ByteSpan data, TBitmapFocaInfo& info)
{
    TFocaOrientation* record = FindOrientation(info, OrientationOfFontIndex(0, info.orientationBits));
    if (!record)
        return;

    ByteReader in(data);
    in.Skip(2);
    record->lowercaseHeight = in.S16();
    record->capMHeight = in.S16();
    record->maxAscender = in.S16();
    record->maxDescender = in.S16();
}

std::vector<TCharPattern> ReadOldFontIndex(ByteSpan data, const FontControl& control)
{
    std::vector<TCharPattern> patterns;
    for (const ByteSpan group : SplitGroups(data, control.fniGroupLength))
        patterns.push_back(ReadCharacter(ByteReader(group), control));
    return patterns;
}

void CropASpace(TCharPattern& pattern)
{
    const int columns = pattern.metrics[0].aSpace;
    // A pattern no wider than its A-space is left whole, as no column would remain.
    if (!pattern.bits || columns <= 0 || pattern.width <= columns)
        return;

    const int width = pattern.width - columns;
    auto bits = std::make_unique<unsigned char[]>(PatternBytes(width, pattern.height));
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsPelSet(pattern, x + columns, y))
                bits[y * PatternRowBytes(width) + x / 8] |= 0x80 >> x % 8;

    // The old bits and width are needed by `IsPelSet` until the copy is done. The pattern then
    // owns the new array. Its A-space is unchanged, so a second call would cut again.
    delete[] pattern.bits;
    pattern.bits = bits.release();
    pattern.width = static_cast<unsigned short>(width);
}

/*
 * Writes a raster character set from patterns held in memory, as a run of fields between a begin
 * and an end field of the same name. The patterns are sorted once, and the pattern map, the font
 * indexes and the pattern data are then all built from that order, so that one position means the
 * same character in all three. The raster data count covers the same patterns, including those
 * without bits.
 */
#include "glyphkiln/afp/raster/CharSetSave.h"

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/raster/PatternExtremes.h"
#include "glyphkiln/support/ByteWriter.h"

#include <algorithm>

namespace
{

using Patterns = std::vector<TCharPattern*>;

constexpr std::size_t kPatternBytesPerField = 8000;

// In EBCDIC letters come before digits, the reverse of ASCII, so names are converted before they
// are compared: A1 sorts before 1A.
bool CompareCharNamesEbcdic(const TCharPattern* a, const TCharPattern* b)
{
    return ToEbcdicName(FixedText(a->name)) < ToEbcdicName(FixedText(b->name));
}

FontControl ControlOf(const TBitmapFocaInfo& info, const Patterns& patterns)
{
    FontControl control = RasterFontControl(GetPelsPerInch(info), info.unitBase == kUnitBaseRelative);
    control.fontUseFlags = info.fontUseFlags;
    control.xUnitBase = info.unitBase;
    control.yUnitBase = info.unitBase;
    control.maxBoxWidth = info.maxBoxWidth;
    control.maxBoxHeight = info.maxBoxHeight;
    control.rasterDataCount = TotalPatternBytes(patterns);
    return control;
}

std::vector<PatternMapEntry> MapOf(const Patterns& patterns)
{
    std::vector<PatternMapEntry> entries;
    for (const TCharPattern* pattern : patterns)
        AppendPatternMapEntry(entries, pattern->width, pattern->height);
    return entries;
}

std::vector<FontIndexEntry> IndexOf(const Patterns& patterns, int orientation, bool hasDefaultChar)
{
    // The default character takes the first entry but no place in the numbering: with it, the
    // first pattern is entry 1 and still has `fnmIndex` 0, its position in the pattern map.
    std::vector<FontIndexEntry> entries(hasDefaultChar ? 1 : 0);
    for (std::size_t position = 0; position < patterns.size(); ++position)
    {
        const TCharPattern& pattern = *patterns[position];
        entries.push_back({ToEbcdicName(FixedText(pattern.name)), pattern.metrics[orientation]});
        entries.back().metrics.fnmIndex = static_cast<short>(position);
    }
    return entries;
}

Bytes BitsOf(const Patterns& patterns)
{
    ByteWriter out;
    for (const TCharPattern* pattern : patterns)
    {
        const std::size_t size = PatternBytes(pattern->width, pattern->height);
        // Zeros stand in for missing bits, because the map and the raster data count include the
        // pattern's size; leaving it out would move the patterns after it.
        if (pattern->bits)
            out.Append({pattern->bits, size});
        else
            out.Zeros(size);
    }
    return out.Release();
}

} // namespace

void SaveRasterCharSet(const wchar_t* path, const TBitmapFocaInfo& info, Patterns patterns)
{
    FieldWriter file(path, L"Open the character set file '%s' failed.");
    // This changes the orientation records that `info` points to, so it has to come before those
    // are written.
    if ((info.fontUseFlags & kFontUseUniformBox) == 0)
        RecomputeFocaMetrics(&info, patterns);
    // Sorts the by-value list of pointers; the caller's order stays as it was.
    std::ranges::stable_sort(patterns, CompareCharNamesEbcdic);

    const EbcdicName name = ToEbcdicName(BString(FixedText(info.name)).ToAnsi().View());
    file.Write(FieldId::BeginFont, name);
    Write(file, DescriptorOf(info));
    Write(file, ControlOf(info, patterns));
    WritePatternMap(file, MapOf(patterns));
    WriteOrientationFields(file, info.orientations, info.orientationBits);
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
        if (FindOrientation(info, orientation))
            WriteFontIndex(file, IndexOf(patterns, orientation, info.hasDefaultChar != 0));
    file.WriteSplit(FieldId::FontPatterns, BitsOf(patterns), kPatternBytesPerField);
    file.Write(FieldId::EndFont, name);
    file.Commit();
}

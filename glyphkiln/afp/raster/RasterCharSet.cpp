/*
 * Collects rendered characters and writes them as one raster character set. Callers add all
 * characters first, because the control field, near the start of the file, needs the total pattern
 * size. `Draft` then writes every field in order, after which the file is either committed
 * directly or handed to a `SaveCommit`. The order of adding is the order of the pattern map, the
 * indexes and the pattern data; nothing in the class sorts, so any sorting has to happen
 * beforehand.
 */
#include "glyphkiln/afp/raster/RasterCharSet.h"

#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>

namespace
{

constexpr std::size_t kPatternSizeLimit = 0xA00000;

/// The Font Control counts the pattern data in 24 bits.
constexpr std::size_t kMaxPatternBytes = 0xFFFFFF;

} // namespace

// Widens the running values by one glyph. The box is in pels, while the others are in the units of
// the metrics.
void RasterFontValues::Include(const RasterGlyph& glyph)
{
    boxWidth = std::max(boxWidth, glyph.pattern.width);
    boxHeight = std::max(boxHeight, glyph.pattern.height);
    metrics.minASpace = std::min<int>(metrics.minASpace, glyph.metrics.aSpace);
    metrics.minCSpace = std::min<int>(metrics.minCSpace, glyph.metrics.cSpace);
    metrics.maxIncrement = std::max<int>(metrics.maxIncrement, glyph.metrics.increment);
    metrics.maxAscender = std::max<int>(metrics.maxAscender, glyph.metrics.ascender);
    metrics.maxDescender = std::max<int>(metrics.maxDescender, glyph.metrics.descender);
}

RasterCharSetFile::RasterCharSetFile(const wchar_t* path, const RasterFontOptions& options, double pointSize,
                                     RasterSetStyle style)
    : m_path(path), m_name(ResourceName(path)), m_options(options), m_decipoints(Decipoints(pointSize)),
      m_units(options, pointSize), m_style(style)
{
}

void RasterCharSetFile::Open()
{
    // Does nothing when the file is already open. A caller can thus open it early, and `Draft`
    // will go on with the same file.
    if (!m_file)
        m_file.emplace(m_path.c_str(), L"Open the character set file '%s' failed.");
}

void RasterCharSetFile::Add(const EbcdicName& gcgid, RasterGlyph glyph)
{
    // Seen here, and not when the count is written, so that an absurd size fails before it exhausts the memory.
    m_patternBytes += glyph.pattern.bits.size();
    // Exactly 16777215 bytes still pass.
    if (m_patternBytes > kMaxPatternBytes)
        FieldWriter::Fail(m_path, L"the patterns would take more than 16777215 bytes");

    // The count before the insertion is the character's position, and so the number of its entry
    // in the pattern map.
    glyph.metrics.fnmIndex = static_cast<short>(m_characters.size());
    m_characters.push_back({gcgid, std::move(glyph)});
}

void RasterCharSetFile::Finish(const RasterFontValues& font)
{
    Draft(font);
    Commit();
}

void RasterCharSetFile::Draft(const RasterFontValues& font)
{
    // A copy, since the width of the box has to be filled in before the orientations and the
    // indexes are derived from it.
    UprightMetrics metrics = font.metrics;
    metrics.maxWidth = _Split(font.boxWidth);

    Open();
    m_file->Write(FieldId::BeginFont, m_name);
    _WriteDescriptor();
    _WriteControl(font);
    _WritePatternMap();
    _WriteOrientations(metrics);
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
        _WriteIndex(metrics, orientation);
    _WritePatterns();
    m_file->Write(FieldId::EndFont, m_name);
    m_file->Finish();
}

void RasterCharSetFile::AddTo(SaveCommit& save)
{
    // Needs the open file that `Draft` leaves behind, as does `Commit`.
    m_file->AddTo(save);
}

void RasterCharSetFile::Commit()
{
    m_file->Commit();
}

SplitWidth RasterCharSetFile::_Split(int pels) const
{
    // The half is rounded from pels and not from the rounded whole. Dividing by 2.0 keeps the odd
    // pel: at 30 units a pel, a width of 5 gives 150 and 75, where integer division would give 60.
    return {m_units.Rounded(pels), m_units.Rounded(pels / 2.0)};
}

void RasterCharSetFile::_WriteDescriptor()
{
    FontDescriptor descriptor;
    descriptor.typeface = m_options.typeface.ToAnsi().View();
    descriptor.weightClass = m_options.weightClass;
    descriptor.widthClass = m_options.widthClass;
    // The set is made for a single point size, so the largest, nominal and smallest size are the
    // same.
    descriptor.maxVerticalSize = descriptor.nominalVerticalSize = descriptor.minVerticalSize = m_decipoints;
    descriptor.designFlags = (m_options.italic ? kDesignItalic : 0) | (m_options.designFlag40 ? kDesignFlag40 : 0);
    Write(*m_file, descriptor);
}

void RasterCharSetFile::_WriteControl(const RasterFontValues& font)
{
    FontControl control = RasterFontControl(m_options.resolution, m_options.relativeMetrics);
    control.fontUseFlags = m_options.fontUseFlags | (m_style.uniformBox ? kFontUseUniformBox : 0);
    // The box is stored less one, so 32 pels are written as 31. The glyphs' own sizes go to the
    // pattern map without this step.
    control.maxBoxWidth = font.boxWidth - 1;
    control.maxBoxHeight = font.boxHeight - 1;
    // Complete only when the last character has been added.
    control.rasterDataCount = m_patternBytes;
    Write(*m_file, control);
}

void RasterCharSetFile::_WritePatternMap()
{
    std::vector<PatternMapEntry> entries;
    for (const Character& character : m_characters)
        AppendPatternMapEntry(entries, character.glyph.pattern.width, character.glyph.pattern.height);
    WritePatternMap(*m_file, entries);
}

void RasterCharSetFile::_WriteOrientations(const UprightMetrics& font)
{
    const CFocaOrientations orientations = DeriveOrientations(font);
    if (m_style.uniformBox)
    {
        // In a uniform box all characters share increment, baseline offset and A-space, so these
        // are flagged as uniform and kerning is cleared. The array is const, but the records it
        // points to can be changed.
        for (const auto& orientation : orientations)
        {
            orientation->flags &= ~kKernedCharacters;
            orientation->flags |= kUniformIncrement | kUniformBaselineOffset | kUniformASpace;
            orientation->defaultBaselineIncrement = font.maxWidth.whole;
        }
        // For the two sideways orientations the width of the box replaces the derived largest
        // increment.
        for (const int sideways : {1, 3})
            orientations[sideways]->maxCharIncrement = font.maxWidth.whole;
    }
    WriteOrientationFields(*m_file, orientations);
}

void RasterCharSetFile::_WriteIndex(const UprightMetrics& font, int orientation)
{
    // The default character's entry comes first and is left at its initial values. It adds nothing
    // to the pattern map or the pattern data.
    std::vector<FontIndexEntry> entries(m_style.hasDefaultChar ? 1 : 0);
    entries.reserve(entries.size() + m_characters.size());
    for (const auto& [gcgid, glyph] : m_characters)
    {
        // The stored metrics are upright, and each orientation's are computed from them. Width and
        // height are passed in metric units, not in pels.
        entries.push_back({gcgid, RotateCharMetrics(glyph.metrics, _Split(glyph.pattern.width),
                                                    m_units.Rounded(glyph.pattern.height), font, orientation)});
    }
    WriteFontIndex(*m_file, entries);
}

void RasterCharSetFile::_WritePatterns()
{
    const std::size_t capacity = m_style.maxPatternData;
    Bytes field;
    field.reserve(capacity);
    // Writes what has gathered and empties the buffer. An empty buffer writes nothing, so no field
    // without data appears.
    const auto endField = [&] {
        if (!field.empty())
            m_file->Write(FieldId::FontPatterns, field);
        field.clear();
    };

    // Small patterns run on from field to field; one that fills a field shares none with its neighbours.
    for (const Character& character : m_characters)
    {
        const Bytes& bits = character.glyph.pattern.bits;
        // The gathered data goes out first to keep the patterns in order. With a capacity of 8000,
        // a gathered 2000 bytes are written as a short field before a pattern of 9000 is split.
        if (bits.size() >= capacity)
        {
            endField();
            m_file->WriteSplit(FieldId::FontPatterns, bits, capacity);
            continue;
        }
        for (ByteReader rest(bits); !rest.AtEnd();)
        {
            // The buffer is never full at this point, so each turn makes progress. Two patterns of
            // 5000 at capacity 8000 give a full field with 3000 bytes of the second, and 2000 that
            // stay for the next.
            const ByteSpan piece = rest.Take(capacity - field.size());
            field.insert(field.end(), piece.begin(), piece.end());
            if (field.size() == capacity)
                endField();
        }
    }
    // Writes the last field, which is usually not full.
    endField();
}

void SortByGcgid(std::vector<TBitmapFontChar>& characters)
{
    // Stable, so characters with the same `gcgid` keep their order.
    std::ranges::stable_sort(characters, {}, &TBitmapFontChar::gcgid);
}

void CheckPatternSize(const TBitmapFontChar& character, int width, int height)
{
    // The limit itself is refused: a pattern of exactly 10485760 bytes throws.
    if (PatternBytes(width, height) >= kPatternSizeLimit)
        throw FontError::Format(L"Character ID '%s' pattern is too big.", GcgidText(character).cx_str());
}

void CheckRendered(const TBitmapFontChar& character, const EngineGlyph& glyph)
{
    // A failed load is not an error in itself. It becomes one when the size the engine reported is
    // too big; otherwise the character goes on without a complaint here.
    if (!glyph.loaded)
        CheckPatternSize(character, glyph.width, glyph.rows);
}

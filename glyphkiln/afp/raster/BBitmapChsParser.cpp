/*
 * Gathers a raster character set from its structured fields, each passed to the handler registered
 * for its id, and then serves lookups and edits on the result. The handlers depend on field order:
 * the Font Control sets the technology and the group lengths by which maps and indexes are read,
 * and in newer sets the pattern map creates the patterns that the font indexes fill in. Pattern
 * data is only collected during parsing, and cut up afterwards. Character edits keep two views in
 * step: the owning list, and the name index that borrows its pointers.
 */
#include "glyphkiln/afp/raster/BBitmapChsParser.h"

#include "glyphkiln/afp/fields/BeginField.h"
#include "glyphkiln/afp/raster/OldRasterFields.h"
#include "glyphkiln/afp/raster/PatternExtremes.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>

namespace
{

/// Patterns may overlap or lie beyond the data, so a sound set can need more bytes than its file has. But a Font
/// Control counts them in 24 bits, and a set that needs more than that beyond its data only claims to.
constexpr std::uint64_t kMaxUnbackedBytes = 1 << 24;

// Starts from zeroed bits and copies only after a successful read. It is all or nothing: when the
// reader fails, no byte is copied and the whole pattern stays blank.
void CutBits(TCharPattern& pattern, ByteSpan patternData)
{
    const std::size_t size = PatternBytes(pattern.width, pattern.height);
    pattern.bits = new unsigned char[size]();

    ByteReader in(patternData);
    in.Seek(pattern.offset);
    const ByteSpan bits = in.Take(size);
    if (in.Ok())
        std::ranges::copy(bits, pattern.bits);
}

/// A name as a pattern can hold it.
std::string KeptName(std::string_view name)
{
    return std::string(name.substr(0, sizeof TCharPattern::name - 1));
}

UniqueCharPattern CloneAs(const TCharPattern* pattern, std::string_view name)
{
    UniqueCharPattern clone(CloneCharPattern(pattern));
    SetFixedText(clone->name, name);
    return clone;
}

} // namespace

BBitmapChsParser::BBitmapChsParser()
{
    Register(FieldId::BeginFont, &BBitmapChsParser::_OnBeginFont);
    Register(FieldId::FontDescriptor, &BBitmapChsParser::_OnFontDescriptor);
    Register(FieldId::FontControl, &BBitmapChsParser::_OnFontControl);
    Register(FieldId::FontOrientation, &BBitmapChsParser::_OnFontOrientation);
    Register(FieldId::FontPosition, &BBitmapChsParser::_OnFontPosition);
    Register(FieldId::FontPatternsMap, &BBitmapChsParser::_OnPatternMap);
    Register(FieldId::FontIndex, &BBitmapChsParser::_OnFontIndex);
    Register(FieldId::FontPatterns, &BBitmapChsParser::_OnFontPatterns);
    Register(FieldId::EndFont, &BBitmapChsParser::_OnEndFont);
}

BBitmapChsParser::~BBitmapChsParser()
{
    std::ranges::for_each(m_patterns, DeleteCharPattern);
}

// Reading

void BBitmapChsParser::_OnBeginFont(const StructuredField& field)
{
    m_hasBeginFont = true;
    ApplyBeginFont(field.data, m_info);
}

void BBitmapChsParser::_OnFontDescriptor(const StructuredField& field)
{
    m_rawDescriptor.emplace(field.data.begin(), field.data.end());
    if (_IsOldTechnology())
        ReadOldFontDescriptor(field.data, m_info);
    else
        ApplyDescriptor(ReadFontDescriptor(field.data), m_info);
}

void BBitmapChsParser::_OnFontControl(const StructuredField& field)
{
    // The first reading serves to learn the technology; an old set's field is then read again in
    // its own layout. A descriptor or position that came earlier was read before the technology
    // was known, so it is read again too.
    m_control = ReadFontControl(field.data);
    if (_IsOldTechnology())
    {
        m_control = ReadOldFontControl(field.data);
        if (m_rawDescriptor)
            ReadOldFontDescriptor(*m_rawDescriptor, m_info);
        if (m_rawPosition)
            ReadOldFontPosition(*m_rawPosition, m_info);
    }

    m_info.patternTechnology = static_cast<unsigned char>(m_control.technology);
    m_info.fontUseFlags = m_control.fontUseFlags;
    m_info.unitBase = m_control.yUnitBase;
    m_info.unitsPerUnitBase = m_control.yUnitsPerUnitBase;
    m_info.maxBoxWidth = m_control.maxBoxWidth;
    m_info.maxBoxHeight = m_control.maxBoxHeight;
    m_info.shapeResolutionUnitBase = m_control.xShapeResolutionUnitBase;
    m_info.shapeResolutionUnits = m_control.xShapeResolutionUnits;
}

void BBitmapChsParser::_OnFontOrientation(const StructuredField& field)
{
    // Bits accumulate over repeated fields. _ReadFontIndex needs them to tell which orientation an
    // index belongs to, so these fields have to come before the indexes.
    m_info.orientationBits |= ReadFontOrientation(field.data, m_info.orientations);
}

void BBitmapChsParser::_OnFontPosition(const StructuredField& field)
{
    m_rawPosition.emplace(field.data.begin(), field.data.end());
    if (_IsOldTechnology() && field.data.size() < kFontPositionGroupLength)
        ReadOldFontPosition(field.data, m_info);
    else
        ReadFontPosition(field.data, m_info.orientations);
}

void BBitmapChsParser::_OnPatternMap(const StructuredField& field)
{
    for (const PatternMapEntry& entry : ReadPatternMap(field.data, m_control.fnmGroupLength))
    {
        UniqueCharPattern pattern(new TCharPattern);
        pattern->width = static_cast<unsigned short>(entry.width);
        pattern->height = static_cast<unsigned short>(entry.height);
        pattern->offset = entry.offset;
        _Insert(m_patterns.size(), std::move(pattern));
    }
}

void BBitmapChsParser::_OnFontIndex(const StructuredField& field)
{
    if (_IsOldTechnology())
        _ReadOldFontIndex(field.data);
    else if (m_fontIndexCount < kOrientationCount)
        _ReadFontIndex(field.data);
    ++m_fontIndexCount;
}

void BBitmapChsParser::_ReadFontIndex(ByteSpan data)
{
    const int orientation = OrientationOfFontIndex(m_fontIndexCount, m_info.orientationBits);
    for (const FontIndexEntry& entry : ReadFontIndex(data, m_control.fniGroupLength))
    {
        // The cast turns a number held as negative into a position: -25536 becomes 40000. A
        // position beyond the list ends the reading, and the entries after it are dropped.
        const std::size_t position = static_cast<unsigned short>(entry.metrics.fnmIndex);
        if (position >= m_patterns.size())
            break;

        TCharPattern& pattern = *m_patterns[position];
        pattern.metrics[orientation] = entry.metrics;
        // Only the first index names the patterns; later ones just add metrics for other
        // orientations. If two entries point to one pattern, the later entry's values stay.
        if (m_fontIndexCount == 0)
        {
            SetFixedText(pattern.name, FromEbcdicText(entry.gcgid));
            if (position == 0 && entry.gcgid == kBlankName)
                m_info.hasDefaultChar = true;
        }
    }
}

void BBitmapChsParser::_ReadOldFontIndex(ByteSpan data)
{
    const std::vector<TCharPattern> characters = ReadOldFontIndex(data, m_control);
    if (!characters.empty() && ToEbcdicName(characters.front().name) == kBlankName)
        m_info.hasDefaultChar = true;

    // The bound is tested before the subscript, because old indexes are read however many there
    // are. With a maximum baseline offset of 30 each character gets 30 twice; without a record it
    // gets 0.
    const bool hasRecord = m_fontIndexCount < kOrientationCount && m_info.orientations[m_fontIndexCount];
    const auto top = static_cast<short>(hasRecord ? m_info.orientations[m_fontIndexCount]->maxBaselineOffset : 0);
    for (const TCharPattern& character : characters)
    {
        // All boxes hang from one line, so the characters carry no vertical metrics of their own.
        UniqueCharPattern pattern(CloneCharPattern(&character));
        pattern->metrics[0].ascender = top;
        pattern->metrics[0].baselineOffset = top;
        _Insert(m_patterns.size(), std::move(pattern));
    }
}

void BBitmapChsParser::_OnFontPatterns(const StructuredField& field)
{
    // Offsets count from the start of all pattern fields joined, so a pattern may run from one
    // field into the next, and none can be cut before the last field has arrived.
    m_patternData.insert(m_patternData.end(), field.data.begin(), field.data.end());
}

void BBitmapChsParser::_OnEndFont(const StructuredField&)
{
    Stop();
}

bool BBitmapChsParser::IsRasterCharSet() const
{
    return m_hasBeginFont && (m_control.technology == kTechnologyRaster || _IsOldTechnology());
}

void BBitmapChsParser::CutPatterns()
{
    // Checked before the first allocation. With 1,000 bytes of data the patterns together may take
    // up to 16,778,216 bytes: 1,000 plus 2 to the power of 24.
    if (TotalPatternBytes(m_patterns) > m_patternData.size() + kMaxUnbackedBytes)
        throw FontError::Format(L"The patterns of the character set file '%s' are far larger than its data.",
                                FileName().cx_str());

    for (TCharPattern* pattern : m_patterns)
    {
        CutBits(*pattern, m_patternData);
        if (_IsOldTechnology())
            CropASpace(*pattern);
    }
    // Each pattern now has its own copy, so the shared data can go. This makes CutPatterns good
    // for one call only: another would find no data to cut from.
    m_patternData = Bytes();
}

void BBitmapChsParser::IndexPatterns()
{
    for (TCharPattern* pattern : m_patterns)
        m_nameIndex[pattern->name] = pattern;
}

// Editing

TCharPattern* BBitmapChsParser::FindCharPattern(const char* name) const
{
    if (!name || !*name)
        return nullptr;
    const auto found = m_nameIndex.find(std::string_view(name));
    return found != m_nameIndex.end() ? found->second : nullptr;
}

bool BBitmapChsParser::RenameChar(const char* oldName, const char* newName)
{
    TCharPattern* pattern = FindCharPattern(oldName);
    const std::string name = KeptName(newName ? newName : "");
    // The order of the tests matters: the new name is claimed only for a pattern that exists, so
    // no null enters the index. A failed emplace changes nothing, and renaming to the present name
    // fails this way too.
    if (!pattern || name.empty() || !m_nameIndex.emplace(name, pattern).second)
        return false;

    // Erased before the pattern's name is overwritten, since oldName may point into that very
    // pattern.
    m_nameIndex.erase(oldName);
    SetFixedText(pattern->name, name);
    return true;
}

bool BBitmapChsParser::InsertChar(const TCharPattern* pattern, int& index)
{
    if (!pattern)
        return false;
    const std::string name = KeptName(FixedText(pattern->name));
    if (m_nameIndex.contains(name))
        return false;

    // With three patterns, an index of 3 or -1 puts the copy at position 3 and comes back as 4; an
    // index of 1 shifts the later patterns up and stays 1.
    const bool append = index < 0 || index >= std::ssize(m_patterns);
    const std::size_t position = append ? m_patterns.size() : static_cast<std::size_t>(index);
    _Insert(position, CloneAs(pattern, name));
    m_nameIndex[name] = m_patterns[position];
    if (append)
        index = static_cast<int>(m_patterns.size());
    return true;
}

bool BBitmapChsParser::RemoveChar(const char* name)
{
    // Takes ownership at once, but frees the pattern only on return. Until then a name that points
    // into it can still be read for the index lookup below.
    const UniqueCharPattern pattern(FindCharPattern(name));
    if (!pattern)
        return false;

    std::erase(m_patterns, pattern.get());
    m_nameIndex.erase(m_nameIndex.find(std::string_view(name)));
    return true;
}

bool BBitmapChsParser::UpdateCharPattern(const char* name, const TCharPattern* pattern)
{
    TCharPattern* old = FindCharPattern(name);
    if (!old || !pattern)
        return false;

    // The copy is made first and the old pattern deleted last, because both arguments may refer to
    // the character being replaced.
    TCharPattern* replacement = CloneAs(pattern, name).release();
    std::ranges::replace(m_patterns, old, replacement);
    m_nameIndex.find(std::string_view(name))->second = replacement;
    DeleteCharPattern(old);
    return true;
}

bool BBitmapChsParser::UpdateThreshold(bool force)
{
    return UpdateFocaExtremes(m_info, m_patterns, force);
}

void BBitmapChsParser::_Insert(std::size_t position, UniqueCharPattern pattern)
{
    // The owner lets go only once the list holds the pointer: if growing the list throws, the
    // pattern is still freed.
    m_patterns.insert(m_patterns.begin() + position, pattern.get());
    pattern.release();
}

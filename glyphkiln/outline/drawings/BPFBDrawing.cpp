/*
 * Keeps a Type 1 font's glyph names, header and hints in step with the face that the base class
 * draws from. Loading opens the face, lists the glyphs by its names, then reads the font program
 * separately and sorts the charstrings to match, so that one index fits face, edits and hints. A
 * map leads from names to indices while a list holds the names' order, and a change to the set of
 * glyphs must update both. Drawing and printing try an edited outline before the font's own. The
 * encoding sits in the header by code and glyph name, untouched when glyphs are renamed or
 * removed.
 */
#include "glyphkiln/outline/drawings/BPFBDrawing.h"

#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/readers/CharStringHints.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/outline/readers/StandardEncoding.h"
#include "glyphkiln/outline/readers/Type1Reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>
#include <utility>

namespace
{
// Bounds both the buffer for the engine's names, which adds one for the terminator, and the names
// made by NumberedName.
constexpr std::size_t kMaxGlyphNameLength = 1023;
constexpr std::string_view kMissingGlyph = ".notdef";

std::vector<std::string> GetEngineGlyphNames(FT_Face face)
{
    std::vector<std::string> names;
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph)
    {
        // The buffer starts out empty, so a glyph whose name cannot be fetched still takes its
        // place in the list and the later indices stay right.
        char name[kMaxGlyphNameLength + 1] = "";
        FT_Get_Glyph_Name(face, static_cast<FT_UInt>(glyph), name, sizeof name);
        names.emplace_back(name);
    }
    return names;
}

/// The engine numbers the glyphs as the dictionary lists them, except that ".notdef" trades places with the first one,
/// or is made up when it is missing. Going by the names also keeps an entry that only one of us could read from
/// shifting the rest.
std::vector<TType1CharString> InEngineOrder(std::vector<TType1CharString> charStrings,
                                            const std::vector<std::string>& engineNames)
{
    // The lookup below goes by name, so this swap matters only for glyphs that share one. Listed
    // as "a" (first), "a" (second), ".notdef", they become ".notdef", "a" (second), "a" (first),
    // which is the order in which the engine numbers them.
    if (const auto missing = std::ranges::find(charStrings, kMissingGlyph, &TType1CharString::name);
        missing != charStrings.end())
        std::iter_swap(charStrings.begin(), missing);

    // A multimap keeps equal keys in the order of insertion. Taking the lower bound out each time
    // therefore hands glyphs of the same name their charstrings in turn.
    std::multimap<std::string, Bytes> byName;
    for (TType1CharString& charString : charStrings)
        byName.emplace(std::move(charString.name), std::move(charString.bytes));

    std::vector<TType1CharString> ordered;
    for (const std::string& name : engineNames)
    {
        const auto first = byName.lower_bound(name);
        const bool found = first != byName.end() && first->first == name;
        // A name without a charstring gets empty bytes instead of being skipped, so the result has
        // one entry for each engine glyph and can be indexed by glyph.
        ordered.push_back({name, found ? std::move(byName.extract(first).mapped()) : Bytes()});
    }
    return ordered;
}

std::string NumberedName(const std::string& name, int number)
{
    // The base is cut, not the number, so that the names stay distinct: with "_12" at most 1020
    // characters of the base remain.
    const std::string suffix = "_" + std::to_string(number);
    return name.substr(0, kMaxGlyphNameLength - suffix.size()) + suffix;
}

void SetText(BAnsiStr& field, const char* text)
{
    field.Assign(text ? text : "");
}
} // namespace

BPFBDrawing::BPFBDrawing() : m_private(std::make_unique<TType1Private>()) {}

// Defined here because the header only declares TType1Private, and the unique_ptr needs the
// complete type to delete it.
BPFBDrawing::~BPFBDrawing() = default;

bool BPFBDrawing::LoadData(const char*, const unsigned char* data, int length, int face, double pointSize, int dpi)
{
    // These checks come before anything is released, so a call turned away here leaves an earlier
    // font loaded.
    if (!EngineHandle() || !data || length < 1)
    {
        m_lastError = L"Norvale text engine was not initialized";
        return false;
    }

    _Reset();
    if (!_LoadMemoryFace({data, static_cast<std::size_t>(length)}, face, pointSize, dpi))
    {
        // Set after the attempt, because unloading the earlier font clears the last error.
        m_lastError = L"Norvale text engine initialized the font face failed";
        return false;
    }

    const std::vector<std::string> engineNames = GetEngineGlyphNames(GetFace());
    _ListGlyphs(engineNames);

    // Read from the drawing's own copy of the bytes, the same that the face was opened on.
    TType1Program program = ReadType1Program(_FontData());
    m_isPFA = !IsPfb(_FontData());
    m_header = std::move(program.header);
    *m_private = std::move(program.privatePart);
    // This needs the engine's names, not the listed ones: a second "a" is listed as "a_1", a name
    // under which the program may have no charstring.
    m_private->charStrings = InEngineOrder(std::move(m_private->charStrings), engineNames);
    return true;
}

void BPFBDrawing::_Reset()
{
    m_isPFA = false;
    m_header = {};
    m_glyphNames.clear();
    m_glyphIndices.clear();
    // Restarts at 0 so that the indices given out by _ListGlyphs equal the engine's glyph numbers.
    m_nextGlyphIndex = 0;
    *m_private = {};
}

void BPFBDrawing::_ListGlyphs(const std::vector<std::string>& engineNames)
{
    // Remembers the last number tried for each repeated name, so a further repeat does not start
    // from 1 again.
    std::map<std::string, int> lastNumbers;
    for (const std::string& engineName : engineNames)
    {
        std::string name = engineName;
        // A made-up name may itself be taken, hence the loop. The names "a", "a", "a_1" are listed
        // as "a", "a_1", "a_1_1", with indices 0, 1 and 2.
        while (!m_glyphIndices.try_emplace(name, m_nextGlyphIndex).second)
            name = NumberedName(engineName, ++lastNumbers[engineName]);
        m_glyphNames.push_back(std::move(name));
        ++m_nextGlyphIndex;
    }
}

EOlDrawingType BPFBDrawing::GetType() const
{
    return EOlDrawingType::Type1;
}

bool BPFBDrawing::_GetFreeHints(unsigned glyph, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints)
{
    hHints.clear();
    vHints.clear();
    // Inserted glyphs have indices past the charstrings and end here, as does a negative index
    // that was converted to unsigned.
    if (glyph >= m_private->charStrings.size())
        return false;

    const auto findSubroutine = [&subroutines = m_private->subroutines](int index) {
        const auto found = subroutines.find(index);
        // An unknown subroutine number gives an empty span, so the charstring reader needs no
        // lookup of its own.
        return found == subroutines.end() ? ByteSpan() : ByteSpan(found->second);
    };
    return ExtractCharStringHints(m_private->charStrings[glyph].bytes, m_private->lenIV, findSubroutine, hHints,
                                  vHints);
}

// Drawing and printing

void BPFBDrawing::HCenterGlyph(HDC dc, int x, int w, int y, const char* glyphName)
{
    HCenterGlyph(dc, x, w, y, GetGlyphIndexFromName(glyphName));
}

void BPFBDrawing::HCenterGlyph(HDC dc, int x, int w, int y, int glyph)
{
    // The face knows only the font's own glyphs, so an edited or inserted one has to be drawn from
    // its stored outline.
    if (!_HCenterEditedGlyph(dc, x, w, y, glyph))
        BOlDrawing::HCenterGlyph(dc, x, w, y, glyph);
}

void BPFBDrawing::PrintHCenter(HDC dc, int x, int w, int y, int glyph)
{
    if (!_PrintEditedGlyph(dc, x, w, y, glyph))
        BOlDrawing::PrintHCenter(dc, x, w, y, glyph);
}

void BPFBDrawing::PrintHCenter(HDC dc, const BRectD& box, double ratio, const char* name)
{
    PrintHCenter(dc, box, ratio, GetGlyphIndexFromName(name));
}

void BPFBDrawing::PrintHCenter(HDC dc, const BRectD& box, double ratio, int glyph)
{
    if (const std::optional<GlyphCell> cell = GlyphCell::InBox(box, ratio))
        PrintHCenter(dc, cell->x, cell->width, cell->baseline, glyph);
}

// Font information

void BPFBDrawing::SetFontName(const char* text)
{
    SetText(m_header.fontName, text);
}

void BPFBDrawing::SetFullName(const char* text)
{
    SetText(m_header.fullName, text);
}

void BPFBDrawing::SetFamilyName(const char* text)
{
    SetText(m_header.familyName, text);
}

void BPFBDrawing::SetFontVersion(const char* text)
{
    SetText(m_header.version, text);
}

void BPFBDrawing::SetNotice(const char* text)
{
    SetText(m_header.notice, text);
}

void BPFBDrawing::SetWeight(const char* text)
{
    SetText(m_header.weight, text);
}

// Glyphs

int BPFBDrawing::GetGlyphs() const
{
    return static_cast<int>(m_glyphNames.size());
}

BAnsiStr BPFBDrawing::GetGlyphName(int glyph) const
{
    // The list cannot be indexed here, because positions drift from indices. Once glyph 1 of three
    // is removed, glyph 2 stands at position 1. A removed index matches nothing and gives an empty
    // name.
    for (const auto& [name, index] : m_glyphIndices)
    {
        if (index == glyph)
            return BAnsiStr(name);
    }
    return {};
}

int BPFBDrawing::GetGlyphIndexFromName(const char* name) const
{
    // Has to come before the lookup, which builds a std::string from the pointer and must not be
    // given null.
    if (TextOrEmpty(name).empty())
        return -1;
    const auto entry = m_glyphIndices.find(name);
    return entry == m_glyphIndices.end() ? -1 : entry->second;
}

BAnsiStr BPFBDrawing::GetGlyphNameFromMyIndex(int position) const
{
    return position >= 0 && position < GetGlyphs() ? BAnsiStr(m_glyphNames[position]) : BAnsiStr();
}

bool BPFBDrawing::_IsFreeName(const char* name) const
{
    return !TextOrEmpty(name).empty() && !m_glyphIndices.contains(name);
}

bool BPFBDrawing::RenameGlyph(const char* oldName, const char* newName)
{
    const int glyph = GetGlyphIndexFromName(oldName);
    // A glyph's present name counts as taken, so renaming it to itself returns false and leaves
    // the modified flag alone.
    if (glyph < 0 || !_IsFreeName(newName))
        return false;

    // The list comes last, because `oldName` may point into it.
    m_glyphIndices.emplace(newName, glyph);
    // Only the names change. Edits and hints go by the index, so they stay with the glyph.
    m_glyphIndices.erase(oldName);
    *std::ranges::find(m_glyphNames, std::string_view(oldName)) = newName;
    SetModified(true);
    return true;
}

bool BPFBDrawing::RemoveGlyph(const char* name)
{
    const int glyph = GetGlyphIndexFromName(name);
    // Comparing with a string_view compares the characters, not the pointers.
    if (glyph < 0 || name == kMissingGlyph)
        return false;

    m_glyphIndices.erase(name);
    m_editedOutlines.erase(glyph);
    // Last, because `name` may point into this list and would dangle after the erase.
    m_glyphNames.erase(std::ranges::find(m_glyphNames, std::string_view(name)));
    SetModified(true);
    return true;
}

bool BPFBDrawing::InsertGlyph(int& position, const char* name, const TOlOutline* outline)
{
    if (!IsValid() || !_IsFreeName(name))
        return false;

    // Written only once the checks have passed, so a refused insertion leaves the caller's
    // position as it was.
    position = _InsertionPosition(position);
    // Taken from a counter that removals do not lower, not from the number of glyphs. With glyphs
    // 0 to 2 and glyph 1 removed, the count is 2, but index 2 is still in use; the counter gives
    // 3.
    const int glyph = m_nextGlyphIndex++;
    _InsertOutline(glyph, outline);
    m_glyphIndices.emplace(name, glyph);
    m_glyphNames.insert(m_glyphNames.begin() + position, name);
    SetModified(true);
    return true;
}

bool BPFBDrawing::CheckGlyphName(const char* name)
{
    const std::string_view text = TextOrEmpty(name);
    // Bytes above 127 fail whether char is signed or not: they are either negative or greater than
    // 'z'.
    const auto isAllowed = [](char c) { return c >= '!' && c <= 'z' && c != '/' && c != '\\'; };
    return !text.empty() && std::ranges::all_of(text, isAllowed);
}

// The font's encoding

BString BPFBDrawing::GetEncodingName() const
{
    return BString(m_header.encodingName);
}

bool BPFBDrawing::IsStandardEncoding() const
{
    return EqualsIgnoringCase(m_header.encodingName.View(), "StandardEncoding");
}

BAnsiStr BPFBDrawing::GetGlyphFromHexCode(int code) const
{
    const auto entry = m_header.encoding.find(code);
    return entry == m_header.encoding.end() ? BAnsiStr() : BAnsiStr(entry->second);
}

int BPFBDrawing::GetHexCode(const char* name) const
{
    if (TextOrEmpty(name).empty())
        return -1;
    // A glyph may stand at several codes; the first match ends the search.
    for (const auto& [code, glyphName] : m_header.encoding)
    {
        if (glyphName == name)
            return code;
    }
    return -1;
}

// The array parameter is really a pointer, so the caller must provide room for all 256 strings.
// Codes without a glyph overwrite theirs with an empty one.
void BPFBDrawing::BuildHexGlyphs(BString names[kEncodingSize]) const
{
    for (int code = 0; code < kEncodingSize; ++code)
        names[code] = BString(GetGlyphFromHexCode(code));
}

bool BPFBDrawing::RenameHexGlyph(int code, const char* name)
{
    // The name is not looked up among the glyphs, so a code may be given a glyph that the font
    // does not have.
    if (code < 0 || code >= kEncodingSize || GetGlyphFromHexCode(code) == name)
        return false;

    // The entry is erased, not stored empty, because CanHexCodes and GetHexCodeCount go by the
    // size of the map.
    if (TextOrEmpty(name).empty())
        m_header.encoding.erase(code);
    else
        m_header.encoding[code] = name;
    SetModified(true);
    return true;
}

// StandardEncoding

void BPFBDrawing::GetStandardEncodingArray(const char* names[kEncodingSize])
{
    for (int code = 0; code < kEncodingSize; ++code)
        names[code] = GetStandardEncodingName(code);
}

unsigned BPFBDrawing::GetUnicode(const char* glyphName)
{
    return GetStandardGlyphUnicode(TextOrEmpty(glyphName));
}

int BPFBDrawing::GetStdEncodingGlyph(int code) const
{
    // Codes without a glyph in the encoding have a null name, for which the lookup returns -1.
    return GetGlyphIndexFromName(GetStandardEncodingName(code));
}

int BPFBDrawing::GetStdHexCodeCount() const
{
    int count = 0;
    for (int code = 0; code < kEncodingSize; ++code)
        count += GetStdEncodingGlyph(code) >= 0;
    return count;
}

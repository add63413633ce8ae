/*
 * Turns a font that FreeType can open into a Type 1 font and its character set. `Create` opens the
 * face, builds the glyph list and the code map, and hands both to `WriteOutputs`; the overrides at
 * the end draw metrics, encoding, outlines and kerning from the same face. The list holds either
 * the whole font or the glyphs that the code page, or else Latin-1, and the GCGIDs ask for. In the
 * second case `codeMap` holds glyph indexes until the list is complete, and places in the list
 * after that.
 */
#include "glyphkiln/postscript/type1/BTTF2PFBCreator.h"

#include "glyphkiln/afp/gcgid/AlternativeGlyph.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/postscript/core/SourceFace.h"
#include "glyphkiln/postscript/type1/KerningPairs.h"
#include "glyphkiln/postscript/type1/UnicodeGlyphNames.h"
#include "glyphkiln/support/FontError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
constexpr std::size_t kGlyphNameCapacity = 4096;
constexpr FT_ULong kMaxUnicode = 0x10FFFF;

// The choices for the PFM file's default character, which are the bullet and the ellipsis of Windows' code page.
constexpr int kBullet = 0x95;
constexpr int kEllipsis = 0x85;

/// One entry for each GCGID, with the last code given for it.
CharSetEntries MakeEntries(const std::vector<std::string>& gcgids, const std::vector<int>& codes)
{
    // The keys are views into `gcgids`, so its strings must outlive this map. Being ordered, the
    // map also sorts the entries: GCGIDs B, A, B with codes 1, 2, 3 give (A, 2) and (B, 3).
    std::map<std::string_view, int> codeOfGcgid;
    for (std::size_t i = 0; i < gcgids.size(); ++i)
        codeOfGcgid[gcgids[i]] = codes[i];

    CharSetEntries entries;
    for (const auto& [gcgid, code] : codeOfGcgid)
        entries.emplace_back(gcgid, code);
    return entries;
}
} // namespace

bool BTTF2PFBCreator::Create(bool embedSource, const wchar_t* type1File, const wchar_t* fontFile, int faceIndex,
                             const wchar_t* typeface, const wchar_t* objectText, const wchar_t* charSetFile,
                             bool allGlyphs, unsigned char fncFlags, const std::vector<std::string>& gcgids,
                             const std::vector<int>& codes, const char* const* codePage)
{
    m_allGlyphs = allGlyphs;
    this->fncFlags = fncFlags;
    if (!_OpenFace(fontFile, faceIndex))
        return false;
    // `MakeEntries` reads `codes[i]` for every GCGID without a check of its own. Surplus codes are
    // ignored.
    if (codes.size() < gcgids.size())
    {
        error = kTooFewCodesFailure;
        return false;
    }

    CharSetEntries entries = MakeEntries(gcgids, codes);
    // This leaves in each entry a pointer into `core.glyphList`, so no glyph may be added to the
    // list afterwards.
    _BuildGlyphList(entries, codePage);
    return WriteOutputs({type1File, charSetFile, typeface, objectText, embedSource ? fontFile : nullptr}, entries);
}

bool BTTF2PFBCreator::_OpenFace(const wchar_t* fontFile, int faceIndex)
{
    try
    {
        m_face = OpenSourceFace(fontFile, faceIndex);
        // Kept for `GetFontInfo`, which names the font after its file.
        m_fontFile = fontFile;
        return true;
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return false;
    }
}

void BTTF2PFBCreator::_BuildGlyphList(CharSetEntries& entries, const char* const* codePage)
{
    if (m_allGlyphs)
        _ListAllGlyphs();
    else
        _ListCharacters(entries, codePage);

    // The pointers are taken only now, because a growing list could move its glyphs. An entry
    // without a glyph of its own falls back to place 0, which is ".notdef".
    for (TCharSetEntry& entry : entries)
        entry.glyph = &core.glyphList[FindGlyphPlace(core, _FindGlyph(entry.gcgid, entry.code)).value_or(0)];
    // The map is ordered by code, so its ends are the lowest and the highest code. With no codes,
    // `fontInfo` keeps the range it had.
    if (!codeMap.empty())
    {
        fontInfo.firstChar = codeMap.begin()->first;
        fontInfo.lastChar = codeMap.rbegin()->first;
    }
}

void BTTF2PFBCreator::_ListAllGlyphs()
{
    // A font must have ".notdef", even if its source has no glyph at all.
    const int count = std::max(static_cast<int>(m_face->num_glyphs), 1);
    const std::vector<int> characters = _GetFirstCharacters(count);
    core.glyphList.reserve(count);
    for (int glyph = 0; glyph < count; ++glyph)
        AddGlyph(core, glyph, _GetGlyphName(glyph, characters[glyph]));
    // Every glyph is listed in the order of the face, so a glyph index is also its place and the
    // map needs no call of `_MapCodesToPlaces`.
    _MapLatin1();
}

/// For each glyph, the lowest character that the charmap gives it, or 0. A glyph that the font does not name is named
/// after it, or the standard encoding would find none of the glyphs of a font without names.
std::vector<int> BTTF2PFBCreator::_GetFirstCharacters(int glyphCount) const
{
    std::vector<int> characters(static_cast<std::size_t>(glyphCount));
    FT_UInt glyph = 0;
    // FreeType walks the charmap in ascending order and sets the glyph to 0 at its end.
    for (FT_ULong character = FT_Get_First_Char(m_face.get(), &glyph); glyph != 0;
         character = FT_Get_Next_Char(m_face.get(), character, &glyph))
    {
        // The first character seen is the lowest, so a glyph reached from both 0x20 and 0xA0 keeps
        // 0x20. The size check guards against a charmap that points past the last glyph.
        if (glyph < characters.size() && characters[glyph] == 0 && character <= kMaxUnicode)
            characters[glyph] = static_cast<int>(character);
    }
    return characters;
}

void BTTF2PFBCreator::_ListCharacters(const CharSetEntries& entries, const char* const* codePage)
{
    // Ordered by glyph index, so the glyphs are added in the order of the face, as
    // `AddFaceKernPairs` requires. The first name given to a glyph stays.
    GlyphNames names{{0, ".notdef"}};
    const auto list = [&](int glyph, int unicode) {
        if (!names.contains(glyph))
            names[glyph] = _GetGlyphName(glyph, unicode);
    };
    // If the face has no space, the index is 0 and `try_emplace` leaves ".notdef" in place.
    names.try_emplace(_FindGlyph(' '), "space");

    _ReadCodePage(codePage);
    // No code of the code page led to a glyph, so `codeMap` is empty too and Latin-1 fills it.
    // Otherwise the code page adds no glyphs to the list by itself: only those that an entry also
    // asks for are listed.
    if (m_encoding.empty())
    {
        _MapLatin1();
        for (const auto& [code, glyph] : codeMap)
            list(glyph, code);
    }
    for (const TCharSetEntry& entry : entries)
        list(_FindGlyph(entry.gcgid, entry.code), entry.code);

    for (auto& [glyph, name] : names)
        AddGlyph(core, glyph, std::move(name));
    _MapCodesToPlaces();
}

/// Fills the encoding, and `codeMap` with glyph indexes.
void BTTF2PFBCreator::_ReadCodePage(const char* const* codePage)
{
    // A null code page ends the loop at once, and code 0 is not read.
    for (int code = 1; codePage && code < kEncodingSize; ++code)
    {
        const std::string entry = codePage[code] ? codePage[code] : "";
        const std::size_t comma = entry.find(',');
        if (comma == std::string::npos)
            continue;

        // An entry is a GCGID, a comma and a decimal character: "LA020000,65" gives character 65.
        // `atoi` yields 0 if no number follows the comma.
        const int unicode = std::atoi(entry.c_str() + comma + 1);
        if (const int glyph = _FindGlyph(entry.substr(0, comma), unicode); glyph > 0)
        {
            m_encoding[code] = _GetGlyphName(glyph, unicode);
            _MapCode(code, unicode, glyph);
        }
    }
    // `GetEncoding` relies on the same test: an empty encoding leaves the standard one in force.
    standardEncoding = m_encoding.empty();
}

/// Fills `codeMap` with the glyph indexes of the first 256 characters of Unicode.
void BTTF2PFBCreator::_MapLatin1()
{
    for (int code = 0; code < kEncodingSize; ++code)
    {
        if (const int glyph = _FindGlyph(code); glyph > 0)
            _MapCode(code, code, glyph);
    }
}

/// Turns the glyph indexes of `codeMap` into places in the list, and drops the codes whose glyphs are not listed.
void BTTF2PFBCreator::_MapCodesToPlaces()
{
    // A glyph is listed under one name, whichever of its characters a code stands for.
    AssignPSNames(core);
    // `std::exchange` empties the member while the loop runs over its old contents, so indexes and
    // places never mix in one map.
    for (const auto& [code, glyph] : std::exchange(codeMap, {}))
    {
        if (const std::optional<int> place = FindGlyphPlace(core, glyph))
        {
            codeMap[code] = *place;
            // The encoding must use the name the glyph finally got, or it would refer to a glyph
            // that the font does not define.
            if (m_encoding.contains(code))
                m_encoding[code] = core.glyphList[*place].psName;
        }
    }

    // The PFM file takes its range of codes from the map only if that has two or more, so with
    // fewer the first places serve as their own codes.
    if (codeMap.size() < 2)
    {
        for (int place = 0; place < std::min(static_cast<int>(core.glyphList.size()), kEncodingSize); ++place)
            _MapCode(place, place, place);
    }
}

// `target` is a glyph index or a place, as the caller's stage requires. A line feed always becomes
// the break character, while a space does so only if none is set. Likewise the bullet replaces the
// ellipsis: 0x85 may set the default character first, but 0x95 then overrides it, and in the
// opposite order the ellipsis finds the field taken.
void BTTF2PFBCreator::_MapCode(int code, int unicode, int target)
{
    const auto byte = static_cast<unsigned char>(code);
    codeMap[byte] = target;
    if (unicode == '\n' || (unicode == ' ' && fontInfo.breakChar == 0))
        fontInfo.breakChar = byte;
    if (unicode == kBullet || (unicode == kEllipsis && fontInfo.defaultChar == 0))
        fontInfo.defaultChar = byte;
}

// Tries the face's own name, then the standard name of the character, then a numbered one, so the
// result is never empty. Glyph 57 without a name becomes "_glyph57" in a face that names its
// glyphs and "glyph57" in one that does not.
std::string BTTF2PFBCreator::_GetGlyphName(int glyph, int code) const
{
    if (glyph <= 0)
        return ".notdef";

    const bool hasNames = FT_HAS_GLYPH_NAMES(m_face);
    char name[kGlyphNameCapacity];
    if (hasNames && FT_Get_Glyph_Name(m_face.get(), glyph, name, sizeof name) == 0 && name[0] != 0)
        return name;
    // Code 0 means that no character is known for the glyph.
    if (std::string unicodeName = code > 0 ? GetUnicodeGlyphName(code) : ""; !unicodeName.empty())
        return unicodeName;
    return (hasNames ? "_glyph" : "glyph") + std::to_string(glyph);
}

int BTTF2PFBCreator::_FindGlyph(int unicode) const
{
    return static_cast<int>(FT_Get_Char_Index(m_face.get(), static_cast<FT_ULong>(unicode)));
}

int BTTF2PFBCreator::_FindGlyph(const std::string& gcgid, int unicode) const
{
    // FreeType answers 0 for a character the charmap lacks, and only then does the GCGID choose a
    // substitute.
    if (const int glyph = _FindGlyph(unicode))
        return glyph;
    return static_cast<int>(FindAlternativeGlyph(m_face.get(), BString(gcgid.c_str())));
}

void BTTF2PFBCreator::GetFontInfo(TPSFontInfo& info)
{
    ReadFaceMetrics(m_face.get(), info);
    ReadFaceTexts(m_face.get(), kDefaultNotice, info);
    NameAfterFile(m_fontFile.c_str(), info);
}

void BTTF2PFBCreator::LoadGlyph(TGlyph& glyph, int)
{
    LoadFaceGlyph(core, m_face.get(), glyph);
}

void BTTF2PFBCreator::GetEncoding(Type1Encoding& encoding)
{
    // An empty encoding must not overwrite what the caller passed in.
    if (!m_encoding.empty())
        encoding = m_encoding;
}

bool BTTF2PFBCreator::LoadKerning()
{
    if (!m_face || core.glyphList.empty() || !FT_HAS_KERNING(m_face))
        return false;
    AddFaceKernPairs(core, m_face.get());
    return true;
}

int BTTF2PFBCreator::GetWeightClass()
{
    return GetFaceWeightClass(m_face.get());
}

bool BTTF2PFBCreator::IsItalic()
{
    return IsItalicFace(m_face.get());
}

void BTTF2PFBCreator::GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent)
{
    // The base class goes first, so that what is measured on the letters H, x, d and p is applied
    // over its values.
    BPFBCreator::GetExtTextMetrics(capHeight, xHeight, ascent, descent);
    MeasureCharacter(core, m_face.get(), 'H', &CharacterSize::height, capHeight);
    MeasureCharacter(core, m_face.get(), 'x', &CharacterSize::height, xHeight);
    MeasureCharacter(core, m_face.get(), 'd', &CharacterSize::ascent, ascent);
    MeasureCharacter(core, m_face.get(), 'p', &CharacterSize::descent, descent);
}

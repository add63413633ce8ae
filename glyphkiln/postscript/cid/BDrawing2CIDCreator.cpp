/*
 * Saves a loaded CID font, with its edited glyphs, as a CIDFont resource or as a whole AFP
 * character set. SaveCIDFont refuses a font that could not be read or kept in full, lists the CIDs
 * and starts the base class's conversion, which calls back into the overrides here. Unedited
 * charstrings are copied as they were loaded, and edited outlines are encoded anew.
 * SaveCharacterSet stores the parser first, since the CMap and Type 1 overrides read from it, then
 * saves the font, collects the character metrics and lets WriteCharacterSet assemble the set.
 * CMaps are rewritten from their loaded codes after checks that refuse what would be lost.
 */
#include "glyphkiln/postscript/cid/BDrawing2CIDCreator.h"

#include "glyphkiln/afp/outline/BOutlineChsParser.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/readers/PrivateHints.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/cid/CIDFontResource.h"
#include "glyphkiln/postscript/cid/CMapResource.h"
#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/SourceFace.h"
#include "glyphkiln/postscript/type1/BDrawing2PFBCreator.h"
#include "glyphkiln/support/FontError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
/// Unedited glyphs are only copied, so the engine is asked about no more than the first few.
constexpr int kLastMeasuredPosition = 10;

constexpr int kTurned90 = 1;

// Makes a glyph that has metrics but no path, for the index entries of a character set.
TGlyph MakeMetricGlyph(const TOutlineCharPat& character, const TOutlineFocaInfo& info)
{
    const TCharMetrics& upright = character.metrics[0];
    TGlyph glyph;
    glyph.width = upright.increment;
    glyph.metricAdvance = static_cast<std::uint16_t>(upright.increment);
    glyph.metricTop = upright.baselineOffset;
    glyph.metricBottom = upright.descender;
    glyph.metricLeft = upright.aSpace;
    glyph.metricWidth = static_cast<std::uint16_t>(upright.bSpace);
    // Turned by 90 degrees, a character's extent along the line is its upright height, so that
    // value is preferred. Without that orientation the height is the sum: an ascender of 700 and a
    // descender of 200 give 900.
    glyph.metricHeight = HasOrientation(info, kTurned90) ? character.metrics[kTurned90].bSpace
                                                         : std::abs(upright.ascender + upright.descender);
    return glyph;
}

std::string Text(const BAnsiStr& text)
{
    return std::string(text.View());
}

BString WideName(const TCIDCMap& cmap)
{
    return BString(cmap.objectName.GetString());
}

/// Refuses a loaded code that the written resource could not hold. The keys are the codes that it prints.
template <class Value>
void RequireCMapCodes(const std::map<int, Value>& codes, const TCIDCMap& cmap)
{
    // An empty map has no first or last code to look at.
    if (codes.empty())
        return;
    // The map is sorted by code, so its first and last keys bound all the others.
    for (const int code : {codes.begin()->first, codes.rbegin()->first})
    {
        if (!IsCMapCode(code))
            throw CodeOutsideCMap(code, WideName(cmap).cx_str());
    }
}

/// Refuses loaded codes that the written resource would change: values beyond what it prints, and codes of more than
/// two bytes, which an interpreter reads byte by byte, whatever their values.
void RequireKeptCodes(const TCIDCMap& cmap)
{
    constexpr std::size_t kNamedRanges = 3;

    // A rearranged font is written from its component codes and any other CMap from its CID
    // mapping, so the map that will be printed is the one tested.
    if (cmap.IsRearrFont())
        RequireCMapCodes(cmap.componentCodes, cmap);
    else
        RequireCMapCodes(cmap.codeToCID, cmap);
    if (!cmap.longCodes.empty())
    {
        throw FontError::Format(L"The cmap '%s' has codes of more than two bytes, which cannot be saved: %S.",
                                WideName(cmap).cx_str(), JoinFirst(cmap.longCodes, kNamedRanges).c_str());
    }
}

/// The length of the codes as loaded, which the written resource keeps. An interpreter matches a code by its bytes, so
/// <41> and <0041> are two codes, and one length must hold them all.
int KeptCodeBytes(const TCIDCMap& cmap)
{
    constexpr int kUsualBytes = 2;
    constexpr int kLastByte = 0xFF;

    if (cmap.codeLengths.size() > 1)
    {
        throw FontError::Format(L"The cmap '%s' has codes of one byte beside codes of two bytes, which cannot be "
                                L"saved together.",
                                WideName(cmap).cx_str());
    }
    // With no length recorded, codes are written with two bytes.
    const int bytes = cmap.codeLengths.empty() ? kUsualBytes : *cmap.codeLengths.begin();
    // The highest code is enough to test. In a CMap of one-byte codes, 0xFF still fits, while
    // 0x0141 would need a second byte.
    if (bytes == 1 && !cmap.codeToCID.empty() && cmap.codeToCID.rbegin()->first > kLastByte)
    {
        throw FontError::Format(L"The cmap '%s' has the code 0x%04X beside codes of one byte, which cannot be saved "
                                L"together.",
                                WideName(cmap).cx_str(), static_cast<unsigned>(cmap.codeToCID.rbegin()->first));
    }
    return bytes;
}

/// Whether each code lies in a range of the code space: each byte of it between the range's bytes at the same place.
/// Codes and ranges have at most two bytes here.
bool HoldsEveryCode(const std::map<int, int>& codeSpace, const std::map<int, int>& codes)
{
    constexpr int kByteValues = 0x100;
    // One column more than there are byte values, so that a range ending at 0xFF can put its end
    // mark in column 256.
    constexpr int kRow = kByteValues + 1;

    // For each first byte, where the second bytes that some range holds begin and end.
    std::vector<int> bounds(kByteValues * kRow);
    for (const auto& [low, high] : codeSpace)
    {
        const int firstLow = low >> 8 & 0xFF;
        const int firstHigh = high >> 8 & 0xFF;
        const int secondLow = low & 0xFF;
        const int secondHigh = high & 0xFF;
        // A range whose second bytes run backwards holds nothing. Its marks would lower the
        // running count, which could hide codes that another range holds. Backwards first bytes
        // need no test, since the loop below does not run for them.
        if (secondLow > secondHigh)
            continue;
        for (int first = firstLow; first <= firstHigh; ++first)
        {
            // Each range marks where its second bytes begin and where they have ended. For <8140>
            // to <9FFC>, rows 0x81 to 0x9F get +1 at 0x40 and -1 at 0xFD. The code 0x8230 is then
            // not held, although it lies between the two ends as a number.
            ++bounds[first * kRow + secondLow];
            --bounds[first * kRow + secondHigh + 1];
        }
    }
    std::vector<bool> held(kByteValues * kByteValues);
    for (int first = 0; first < kByteValues; ++first)
    {
        int ranges = 0;
        // The running sum is the number of ranges that hold this second byte, so overlapping
        // ranges do no harm.
        for (int second = 0; second < kByteValues; ++second)
            held[first * kByteValues + second] = (ranges += bounds[first * kRow + second]) > 0;
    }
    // Codes index the table directly, so they must lie between 0 and 0xFFFF; WriteCMap calls
    // RequireKeptCodes before it gets here.
    return std::ranges::all_of(codes, [&](const auto& entry) { return held[entry.first]; });
}

/// The code space that the written resource declares: the loaded one, unless a code lies outside it.
std::vector<CodeSpaceRange> KeptCodeSpace(const TCIDCMap& cmap, std::vector<CodeSpaceRange> grouped)
{
    // The loaded space replaces the grouped one as a whole; the two are not merged. With no codes
    // at all, a loaded space is kept.
    if (!cmap.codeSpace.empty() && HoldsEveryCode(cmap.codeSpace, cmap.codeToCID))
    {
        grouped.clear();
        for (const auto& [low, high] : cmap.codeSpace)
            grouped.push_back({low, high});
    }
    // Reached with nothing when no space was loaded and grouping the codes gave none either.
    if (grouped.empty())
        throw FontError::Format(L"The cmap '%s' has no code space.", WideName(cmap).cx_str());
    return grouped;
}

/// Refuses what interpreters refuse in a CMap: a writing mode other than the two, and CIDs beyond their 16 bits.
void RequireSoundMapping(const TCIDCMap& cmap)
{
    constexpr int kLastCID = 0xFFFF;

    if (cmap.writingMode != 0 && cmap.writingMode != 1)
    {
        throw FontError::Format(L"The cmap '%s' has a writing mode other than 0 (horizontal) and 1 (vertical).",
                                WideName(cmap).cx_str());
    }
    // Finds the lowest offending code, which the message names. CID 65535 passes and 65536 does
    // not.
    const auto beyond = std::ranges::find_if(cmap.codeToCID, [](const auto& entry) { return entry.second > kLastCID; });
    if (beyond != cmap.codeToCID.end())
    {
        throw FontError::Format(L"The cmap '%s' maps the code 0x%04X to the CID %d, beyond 65535.",
                                WideName(cmap).cx_str(), static_cast<unsigned>(beyond->first), beyond->second);
    }
}

CMapResource DescribeLoadedCMap(const TCIDCMap& cmap)
{
    const int codeBytes = KeptCodeBytes(cmap);
    CIDRanges codes = GroupCIDRanges(cmap.codeToCID);
    // The space that grouping produced is handed over as the fallback and replaced by the chosen
    // one; the grouped ranges stay as they are.
    codes.codeSpace = KeptCodeSpace(cmap, std::move(codes.codeSpace));
    return {.name = Text(cmap.objectName),
            .systemInfo = {Text(cmap.registry), Text(cmap.ordering), Text(cmap.supplement)},
            .creationDate = Text(cmap.creationDate),
            .version = Text(cmap.version),
            .copyright = Text(cmap.copyright),
            .type = cmap.cmapType,
            .xuid = CarriedXuid(cmap.xuid.View()),
            .writingMode = cmap.writingMode,
            .codes = std::move(codes),
            .codeBytes = codeBytes};
}
} // namespace

// A null drawing is accepted here and reported by SaveCIDFont. Texts that are empty in the drawing
// leave the default system info in place.
BDrawing2CIDCreator::BDrawing2CIDCreator(BCIDDrawing* drawing) : m_drawing(drawing)
{
    if (drawing)
    {
        drawing->EnsureLoadGlyphData();
        SetCIDSystemInfo(drawing->GetRegistry(), drawing->GetOrdering(), drawing->GetSupplement());
    }
}

std::optional<TempFile> BDrawing2CIDCreator::SaveCIDFont()
{
    // Must come first, as the later tests use both the drawing and its face.
    if (!m_drawing || !m_drawing->GetFace())
    {
        error = L"The drawing has no CID font to save.";
        return std::nullopt;
    }
    constexpr std::size_t kNamedEntries = 3;
    if (const std::vector<std::string>& unreadable = m_drawing->GetUnreadableEntries(); !unreadable.empty())
    {
        error = BString::FormatS(L"The CID font holds values that cannot be read, at %S.",
                                 JoinFirst(unreadable, kNamedEntries).c_str());
        return std::nullopt;
    }
    // There must be a charstring for each glyph of the face, because _FindCharString checks a CID
    // against `num_glyphs` alone before it indexes the array. At least one dictionary is needed
    // too, since GetCIDMap falls back to number 0.
    if (m_drawing->GetSubFonts().empty() || std::ssize(m_drawing->GetCharStrings()) < m_drawing->GetFace()->num_glyphs)
    {
        error = L"The glyph data of the CID font could not be read.";
        return std::nullopt;
    }
    if (const std::vector<std::string>& unkept = m_drawing->GetUnkeptEntries(); !unkept.empty())
    {
        error = BString::FormatS(L"The CID font holds values that a save cannot keep, at %S.",
                                 JoinFirst(unkept, kNamedEntries).c_str());
        return std::nullopt;
    }

    core.glyphList.reserve(m_drawing->GetCIDs().size());
    // Appends to the list and numbers the names by position: glyph0, glyph1 and so on.
    for (const int cid : m_drawing->GetCIDs())
        _AddGlyph(cid, static_cast<int>(core.glyphList.size()));
    return WriteCIDFont();
}

bool BDrawing2CIDCreator::SaveCharacterSet(const wchar_t* charSetFile, const char* objectName,
                                           const BOutlineChsParser& parser, int descriptorValue1, int descriptorValue2)
{
    // The parser is kept by address and read by WriteCMap and WriteType1Object, so it must outlive
    // the call.
    m_parser = &parser;
    // Held until the end of the method, because WriteCharacterSet reads the font back from this
    // path.
    const std::optional<TempFile> cidFont = SaveCIDFont();
    if (!cidFont)
        return false;

    // The entries point to the glyphs, which therefore must not move.
    m_metricGlyphs.reserve(parser.Characters().size());
    CharSetEntries entries;
    for (const TOutlineCharPat* character : parser.Characters())
    {
        m_metricGlyphs.push_back(MakeMetricGlyph(*character, parser.Info()));
        // The link to the loaded character lets the writer take over its metrics for the turned
        // orientations.
        entries.emplace_back(FixedText(character->gcgid), 0, &m_metricGlyphs.back()).charMetrics = character;
    }
    // The null typeface keeps that of the loaded set. The metric glyphs must be complete by now,
    // because GetFontBBox measures them.
    return WriteCharacterSet(cidFont->Path(), charSetFile, nullptr, static_cast<int>(parser.CMaps().size()),
                             static_cast<int>(parser.Components().size()), entries, &parser.Info(), objectName,
                             descriptorValue1, descriptorValue2);
}

// Null for a CID beyond the glyphs of the face. Otherwise the pointer leads into the drawing's own
// array.
const TCIDCharString* BDrawing2CIDCreator::_FindCharString(int cid) const
{
    return cid < m_drawing->GetFace()->num_glyphs ? &m_drawing->GetCharStrings()[cid] : nullptr;
}

void BDrawing2CIDCreator::GetFontDicts(BOlSubFontArray& fontDicts)
{
    // The order of the drawing is kept, so the dictionary numbers in GetCIDMap fit this list.
    for (const TOlSubFont* subFont : m_drawing->GetSubFonts())
    {
        TOlSubFont& dict = fontDicts.Emplace(*subFont);
        DropUnsoundHints(dict);
        // What a loaded font has in their place is a program of its own, which its interpreters would run.
        dict.OtherSubrs = kOtherSubrs;
    }
}

const std::map<int, int>& BDrawing2CIDCreator::GetCIDMap()
{
    // Built on the first call and then reused, since the base class asks again for glyphs that it
    // encodes.
    if (m_cidMap.empty())
    {
        for (const int cid : m_drawing->GetCIDs())
        {
            // A CID that the font leaves unused may name a dictionary that does not exist, and yet be edited.
            const TCIDCharString* loaded = _FindCharString(cid);
            // As an unsigned number, an index of -1 becomes a huge one, so this one comparison
            // refuses negative and too large indexes alike.
            const bool hasDict = loaded && static_cast<unsigned>(loaded->fdIndex) < m_drawing->GetSubFonts().size();
            m_cidMap[cid] = hasDict ? loaded->fdIndex : 0;
        }
    }
    return m_cidMap;
}

// Measures the characters of the loaded set, not `core.glyphList`, where most unedited glyphs are
// not measured in a longer font. The list is filled by SaveCharacterSet.
UprightMetrics BDrawing2CIDCreator::GetFontBBox()
{
    return MeasureExtremes(m_metricGlyphs);
}

void BDrawing2CIDCreator::GetFontInfo(TPSFontInfo& info)
{
    const FT_Face face = m_drawing->GetFace();
    ReadFaceMetrics(face, info);
    // FreeType may leave either name null, which becomes an empty text here.
    info.familyName = TextOrEmpty(face->family_name);
    info.weight = TextOrEmpty(face->style_name);

    const TCIDFontHeader& header = m_drawing->GetHeader();
    info.creationDate = header.creationDate.View();
    info.uniqueId = header.uidBase;
    info.xuid = CarriedXuid(header.xuid.View());
    info.fontName = header.fontName.View();
    info.fullName = header.fullName.View();
    info.version = header.version.View();
    info.notice = header.notice.View().empty() ? kDefaultNotice : header.notice.View();
}

// Positions 0 to 10 are measured if unedited, which makes eleven glyphs at most. Later unedited
// glyphs are left as they were listed, since WriteGlyph does not need their outline.
void BDrawing2CIDCreator::LoadGlyph(TGlyph& glyph, int position)
{
    if (const TOlOutline* edited = m_drawing->FindEditedOutline(glyph.glyphIndex))
        LoadEditedGlyph(core, *edited, glyph);
    else if (position <= kLastMeasuredPosition)
        MeasureFaceGlyph(core, m_drawing->GetFace(), glyph);
}

// Chooses by the same test as LoadGlyph, so a glyph is encoded exactly when its edited outline was
// loaded. Other charstrings are appended byte for byte, still encrypted as loaded, so their
// dictionary must keep the lenIV they came with. A CID with neither adds nothing.
void BDrawing2CIDCreator::WriteGlyph(BMemStream& stream, const TGlyph& glyph)
{
    if (m_drawing->FindEditedOutline(glyph.glyphIndex))
        BCIDCreator::WriteGlyph(stream, glyph);
    else if (const TCIDCharString* loaded = _FindCharString(glyph.glyphIndex))
        stream.Append(loaded->View());
}

std::optional<TempFile> BDrawing2CIDCreator::WriteCMap(int index, TCIDCMap& out)
{
    const TCIDCMap& cmap = *m_parser->CMaps().at(index);
    // An entry without a name and without codes is left out of the set. One that has codes but no
    // name goes on, and ReadObject then refuses it.
    if (cmap.objectName.View().empty() && cmap.codeToCID.empty() && cmap.componentCodes.empty())
        return std::nullopt;
    if (cmap.incomplete)
        throw FontError::Format(L"The cmap '%s' has too many codes to be saved.", WideName(cmap).cx_str());
    if (const BString notRead = cmap.DescribeNotRead(); !notRead.IsEmpty())
        throw FontError(notRead.cx_str());
    RequireKeptCodes(cmap);

    // The descriptor values are carried over from the loaded CMap, and the base class builds the
    // object's descriptor from `out`.
    out.objectName = cmap.objectName;
    out.precedence = cmap.precedence;
    out.descriptorByte = cmap.descriptorByte;
    out.descriptorKind = cmap.descriptorKind;
    out.descriptorValue1 = cmap.descriptorValue1;
    out.descriptorValue2 = cmap.descriptorValue2;

    // A rearranged font refers to component fonts and prints no CIDs, so the test of writing mode
    // and CIDs is for the other kind.
    if (cmap.IsRearrFont())
        return WriteRearrangedFont(index);
    RequireSoundMapping(cmap);
    return _StoreCMap(FormatCMap(DescribeLoadedCMap(cmap)), WideName(cmap).cx_str());
}

TempFile BDrawing2CIDCreator::WriteRearrangedFont(int index)
{
    const TCIDCMap& cmap = *m_parser->CMaps().at(index);
    CFontCodeHexArray codes;
    cmap.GetHexCodes(codes);

    RearrangedFontResource font{Text(cmap.rearrangedFontName), Text(cmap.creationDate), Text(cmap.version), {}};
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        // Code groups and font names are matched by position, so there must be a name for each
        // group.
        const std::string& name = cmap.GetFontNames()[i];
        const TPFBFNG* object = m_parser->FindPFB(name.c_str());
        // A component that the set does not carry is still listed, with `carried` false and a
        // count of 0. For a carried one the count is one less than its glyphs, so 257 glyphs give
        // 256.
        font.components.push_back({.name = name,
                                   .ranges = GroupCIDRanges(*codes[i]).ranges,
                                   .carried = object != nullptr,
                                   .characterCount = object ? object->drawing->GetGlyphs() - 1 : 0});
    }
    return _StoreCMap(FormatRearrangedFont(font), WideName(cmap).cx_str());
}

std::optional<TempFile> BDrawing2CIDCreator::WriteType1Object(int index, std::string& name)
{
    const TPFBFNG& object = *m_parser->Components().at(index);
    name = TextOrEmpty(object.name);
    // Skipped only if the object is both without length and without a valid drawing. In any other
    // case the conversion is tried, and its failure stops the save.
    if (object.length == 0 && !object.drawing->IsValid())
        return std::nullopt;

    BDrawing2PFBCreator creator(object.drawing);
    std::optional<TempFile> file = creator.ConvertDrawing(false);
    // The creator's own reason is put into the message, together with the name of the component.
    if (!file)
        throw FontError::Format(L"Save the Type 1 font '%S' failed: %s", name.c_str(), creator.error.cx_str());
    return file;
}

/*
 * Turns a FreeType face into a CID-keyed font and the character set around it. Opening the face
 * and adding CMaps only collect glyph indexes, in an ordered map. `Create` then lists those
 * glyphs, writes the font, picks the characters to index and has the base class write the set, for
 * which the overrides here supply CMaps, metrics and exports. The order matters: CIDs are places
 * in the glyph list, and the character list compares widths that are known only once the glyphs
 * have been loaded.
 */
#include "glyphkiln/postscript/cid/BTTF2CIDCreator.h"

#include "corelane/files/BPath.h"
#include "corelane/geometry/Rounding.h"
#include "glyphkiln/postscript/cid/CIDFontResource.h"
#include "glyphkiln/postscript/core/SourceFace.h"
#include "glyphkiln/support/FileBytes.h"
#include "glyphkiln/support/FontError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>

namespace
{
/// The missing glyph, and the three that a TrueType font begins with after it.
constexpr int kLeadingGlyphCount = 4;
constexpr int kFontDictCount = 2;

// Progress at the end of each step of `Create`, in rising order. The last value is reported from
// `ExportFiles`, while the set is being written.
constexpr double kGlyphsListedPercent = 3;
constexpr double kFontWrittenPercent = 90;
constexpr double kCharactersListedPercent = 94;
constexpr double kCharSetWrittenPercent = 99;

constexpr unsigned long kIdeographicSpace = 0x3000;
constexpr unsigned long kFullwidthDigitOne = 0xFF11;
constexpr unsigned long kFullwidthCapitalM = 0xFF2D;
constexpr unsigned long kFullwidthSmallX = 0xFF58;
constexpr int kUnmeasuredEmSpace = 100;

constexpr int kLastUcs2Code = 0xFFFF;
constexpr unsigned kMaxUnicodeGap = 0x500;
constexpr int kOtherDescriptorKind = 3;

int FindGlyph(FT_Face face, int unicode)
{
    // FreeType answers 0, the missing glyph, for a character that the charmap lacks, so callers
    // need no other sign of a failed lookup.
    return static_cast<int>(FT_Get_Char_Index(face, static_cast<FT_ULong>(unicode)));
}

/// The runs of the codes that have a glyph. The others part no code space, but one that no gap has parted still
/// reaches from the lowest code to the highest.
CIDRanges GroupGlyphCodes(const std::map<int, int>& cids, unsigned maxGap)
{
    CIDRangeBuilder ranges(maxGap);
    for (const auto& [code, cid] : cids)
    {
        if (cid != 0)
            ranges.Add(code, cid);
    }
    // The map must not be empty: `AddCMap` refuses a request without codes, and
    // `_WriteUnicodeCMap` returns early. The bounds include codes without a glyph: with 0x20 at
    // CID 0 and 0x41 at CID 5 they are 0x20 and 0x41, though only 0x41 was added.
    return ranges.Finish(cids.begin()->first, cids.rbegin()->first);
}
} // namespace

BTTF2CIDCreator::BTTF2CIDCreator(bool allGlyphs, bool exportFiles, unsigned char fncFlags, TSaveProgress* progress)
    : BCIDCreator(progress), m_allGlyphs(allGlyphs), m_exportFiles(exportFiles)
{
    // The parameter hides the member of the same name, so `this->` is needed.
    this->fncFlags = fncFlags;
}

bool BTTF2CIDCreator::_OpenFace(const wchar_t* path, int faceIndex)
{
    try
    {
        m_face = OpenSourceFace(path, faceIndex);
        m_fontFile = path;
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return false;
    }

    const int glyphCount = m_allGlyphs ? static_cast<int>(m_face->num_glyphs) : kLeadingGlyphCount;
    // The glyphs arrive in ascending order, so the end is the right hint for each insertion. The
    // value 0 is the font dictionary.
    for (int glyph = 0; glyph < glyphCount; ++glyph)
        m_glyphMap.emplace_hint(m_glyphMap.end(), glyph, 0);
    return true;
}

bool BTTF2CIDCreator::AddCMap(TCMapRequest* request)
{
    if (!request || request->codes.empty())
    {
        error.Format(L"The cmap '%s' has no coded point.", request ? request->name.cx_str() : L"");
        return false;
    }

    m_cmaps.push_back(request);
    if (!m_allGlyphs)
    {
        // A glyph that is already in the map is not added twice, so characters may share one. A
        // character that the face lacks gives glyph 0, which `_OpenFace` has put there.
        for (const TCMapCode* code : request->codes)
            m_glyphMap.emplace(FindGlyph(m_face.get(), code->unicode), 0);
    }
    return true;
}

bool BTTF2CIDCreator::Create(const wchar_t* typeface, const wchar_t* charSetFile)
{
    if (!_CheckCodes())
        return false;

    // Everything after this relies on the list: `_GetCID` searches it when only some glyphs are
    // taken, and the CMaps take their CIDs from it.
    _ListGlyphs();
    if (!_Reach(kGlyphsListedPercent))
        return false;

    const std::optional<TempFile> cidFont = WriteCIDFont();
    if (!cidFont || !_Reach(kFontWrittenPercent))
        return false;

    // Must follow the font, since it compares advances. The entries are given addresses of glyphs
    // in `core.glyphList`, so the list must not grow or move until the set is written.
    CharSetEntries entries = _ListCharacters();
    if (!_Reach(kCharactersListedPercent))
        return false;

    // `WriteCMap` and `ExportFiles` export only while this object exists, so it is made just
    // before the set is written and dropped right after.
    if (m_exportFiles)
        m_exports.emplace(BPath::GetDirectory(charSetFile));
    const bool written = WriteCharacterSet(cidFont->Path(), charSetFile, typeface, static_cast<int>(m_cmaps.size()), 0,
                                           entries, nullptr, nullptr, 0, 0);
    m_exports.reset();
    return written;
}

bool BTTF2CIDCreator::_CheckCodes()
{
    for (const TCMapRequest* request : m_cmaps)
    {
        for (const TCMapCode* code : request->codes)
        {
            if (!IsCMapCode(code->code))
            {
                error = CodeOutsideCMap(code->code, request->name.cx_str()).Message();
                return false;
            }
        }
    }
    return true;
}

bool BTTF2CIDCreator::_Reach(double percent) const
{
    if (_IsCancelled())
        return false;
    _ReportProgress(percent);
    return true;
}

void BTTF2CIDCreator::_ListGlyphs()
{
    // The map is walked in ascending order, so a glyph's place is its rank. With glyphs 0, 1, 2,
    // 3, 40 and 57 in the map, glyph 57 lands at place 5.
    core.glyphList.reserve(m_glyphMap.size());
    for (const auto& [glyph, fontDict] : m_glyphMap)
        _AddGlyph(glyph, glyph);
}

int BTTF2CIDCreator::_GetCID(int unicode) const
{
    const int glyph = FindGlyph(m_face.get(), unicode);
    // With every glyph listed, index and place are the same and no search is needed. Otherwise the
    // place is the CID, as in glyph 57 becoming CID 5, and an unlisted glyph becomes CID 0.
    return m_allGlyphs ? glyph : FindGlyphPlace(core, glyph).value_or(0);
}

/// The Font Index needs only the characters that the nominal increment does not describe.
CharSetEntries BTTF2CIDCreator::_ListCharacters()
{
    const int defaultWidth = GetDefaultWidth(0);
    CharSetEntries entries;
    std::set<std::string_view> taken;
    for (const TCMapRequest* request : m_cmaps)
    {
        for (const TCMapCode* code : request->codes)
        {
            const int cid = _GetCID(code->unicode);
            // A CID past the end of the list falls back to the first glyph. That glyph's advance
            // is the default width, so such a character gets no entry.
            const TGlyph& glyph = core.glyphList.at(cid < std::ssize(core.glyphList) ? cid : 0);
            const bool missing = cid == 0 && code->code != 0;
            const bool blank = glyph.metricAdvance == 0 && glyph.pathLength == 0;
            const std::string_view gcgid = FixedText(code->gcgid);
            // The insertion stands last, so that a name counts as taken only when its entry is
            // really made. Placed earlier, a skipped character would block a later one of the same
            // name. With a default width of 1000, an advance of 500 is listed and one of 1000 is
            // not.
            if (!missing && !blank && glyph.metricAdvance != defaultWidth && taken.insert(gcgid).second)
                entries.emplace_back(gcgid, code->code, &glyph);
        }
    }

    // If no character differs from the default, the list still gets one entry, a space with the
    // metrics of the first glyph.
    if (entries.empty())
        entries.emplace_back("SP010000", ' ', &core.glyphList.at(0));
    return entries;
}

CMapResource BTTF2CIDCreator::_StartCMap(std::string_view name) const
{
    CMapResource cmap;
    cmap.name = AsPSName(name);
    cmap.systemInfo = systemInfo;
    // Drawn anew on each call, so the CMaps do not share an identifier.
    cmap.xuid = MakeRandomXuid();
    return cmap;
}

std::optional<TempFile> BTTF2CIDCreator::WriteCMap(int index, TCIDCMap& out)
{
    const TCMapRequest& request = *m_cmaps.at(index);

    // Code space ranges part the codes where they step far, so that only codes in ascending order give ranges that
    // do not overlap.
    std::map<int, int> cids;
    for (TCMapCode* code : request.codes)
    {
        // This writes into the caller's request, which is why the request is not const here.
        code->cid = _GetCID(code->unicode);
        cids.emplace(code->code, code->cid);
    }
    CMapResource cmap = _StartCMap(request.name.ToAnsi().View());
    cmap.codes = GroupGlyphCodes(cids, CIDRangeBuilder::kDefaultMaxGap);

    const int kind = request.descriptorKind;
    out.objectName = cmap.name.c_str();
    // Kinds 1 and 2 pass unchanged; any other value, 0 included, is written as 3.
    out.descriptorKind = static_cast<std::uint8_t>(kind == 1 || kind == 2 ? kind : kOtherDescriptorKind);
    out.descriptorValue1 = static_cast<std::uint16_t>(request.descriptorValue1);
    out.descriptorValue2 = static_cast<std::uint16_t>(request.descriptorValue2);

    // One text serves both the temporary file and the export, so the two agree to the byte.
    // Building the resource a second time would give another random XUID.
    const std::string text = FormatCMap(cmap);
    TempFile file = _StoreCMap(text, request.name.cx_str());
    if (m_exports)
        m_exports->Add(m_exports->GetPath(request.name.cx_str(), L".CMP"), AsBytes(text));
    return file;
}

void BTTF2CIDCreator::ExportFiles(ByteSpan cidFont, SaveCommit& save)
{
    // Reported before the test below, so that progress also moves on when nothing is exported.
    _ReportProgress(kCharSetWrittenPercent);
    if (!m_exports)
        return;

    const BString fontFile = m_exports->GetPath(BString().FromAnsi(fontInfo.fontName.c_str()).cx_str(), L".CID");
    m_exports->Add(fontFile, cidFont);
    _WriteUnicodeCMap();
    // The backup covers the font file that `m_exports` is to replace, so it joins the commit ahead
    // of the exports.
    FileBackup backup(fontFile, /*skipEmpty*/ true);
    backup.AddTo(save);
    m_exports->AddTo(save);
}

std::map<int, int> BTTF2CIDCreator::_MapUnicodeToCID() const
{
    std::map<int, int> cids;
    if (m_allGlyphs)
    {
        FT_UInt glyph = 0;
        FT_ULong code = FT_Get_First_Char(m_face.get(), &glyph);
        // FreeType walks the charmap in ascending order and sets the glyph to 0 at its end. The
        // loop can therefore stop at the first code above 0xFFFF, and the end is the right hint.
        // The glyph index is itself the CID here.
        for (; glyph != 0 && code <= kLastUcs2Code; code = FT_Get_Next_Char(m_face.get(), code, &glyph))
            cids.emplace_hint(cids.end(), static_cast<int>(code), static_cast<int>(glyph));
        return cids;
    }

    for (const TCMapRequest* request : m_cmaps)
    {
        for (const TCMapCode* code : request->codes)
        {
            // Several codes may name the same character, but all give the same CID, so keeping the
            // first loses nothing.
            if (code->unicode >= 0 && code->unicode <= kLastUcs2Code)
                cids.emplace(code->unicode, _GetCID(code->unicode));
        }
    }
    return cids;
}

void BTTF2CIDCreator::_WriteUnicodeCMap()
{
    const std::map<int, int> cids = _MapUnicodeToCID();
    // Happens when no character lies within 0xFFFF; no Unicode CMap is exported then.
    if (cids.empty())
        return;

    CMapResource cmap = _StartCMap("UNICODE-UCS2");
    cmap.procSetCategory = "procset";
    cmap.codes = GroupGlyphCodes(cids, kMaxUnicodeGap);

    m_exports->Add(m_exports->GetPath(L"UNICODE-UCS2", L".CMP"), AsBytes(FormatCMap(cmap)),
                   L"Could not open the Unicode CMap file '%s'.");
}

void BTTF2CIDCreator::GetFontDicts(BOlSubFontArray& fontDicts)
{
    for (int i = 0; i < kFontDictCount; ++i)
    {
        TOlSubFont& dict = fontDicts.Emplace();
        // A font named Sample gets the dictionaries Sample-Symbol-0 and Sample-Symbol-1, so
        // `fontInfo` must be filled in first.
        dict.FontName = (fontInfo.fontName + "-Symbol-" + std::to_string(i)).c_str();
        dict.OtherSubrs = kOtherSubrs;
    }
}

void BTTF2CIDCreator::GetFontInfo(TPSFontInfo& info)
{
    ReadFaceMetrics(m_face.get(), info);
    ReadFaceTexts(m_face.get(), "", info);
    NameAfterFile(m_fontFile.c_str(), info);
}

void BTTF2CIDCreator::LoadGlyph(TGlyph& glyph, int)
{
    LoadFaceGlyph(core, m_face.get(), glyph);
}

bool BTTF2CIDCreator::IsItalic()
{
    return IsItalicFace(m_face.get());
}

int BTTF2CIDCreator::GetWeightClass()
{
    return GetFaceWeightClass(m_face.get());
}

void BTTF2CIDCreator::GetUnderline(int& position, int& thickness)
{
    // The base values stand when no face is open. Otherwise the face's design units are scaled: a
    // position of -150 at a scale of 0.5 becomes -75.
    BCIDCreator::GetUnderline(position, thickness);
    if (m_face)
    {
        position = TruncateToInt(m_face->underline_position * core.outputScale);
        thickness = TruncateToInt(m_face->underline_thickness * core.outputScale);
    }
}

void BTTF2CIDCreator::GetXHeightCapHeight(int& xHeight, int& capHeight)
{
    BCIDCreator::GetXHeightCapHeight(xHeight, capHeight);
    MeasureCharacter(core, m_face.get(), kFullwidthSmallX, &CharacterSize::height, xHeight);
    MeasureCharacter(core, m_face.get(), kFullwidthCapitalM, &CharacterSize::height, capHeight);
}

void BTTF2CIDCreator::GetCharIncrements(int& space, int& em, int& figure)
{
    BCIDCreator::GetCharIncrements(space, em, figure);
    // Replaces the base class's em value before the measurement; space and figure go in with the
    // base values.
    em = kUnmeasuredEmSpace;
    MeasureCharacter(core, m_face.get(), kIdeographicSpace, &CharacterSize::advance, space);
    MeasureCharacter(core, m_face.get(), kFullwidthCapitalM, &CharacterSize::advance, em);
    MeasureCharacter(core, m_face.get(), kFullwidthDigitOne, &CharacterSize::advance, figure);
}

int BTTF2CIDCreator::GetDefaultWidth(int)
{
    // The first glyph of the list is always the face's first, and has been measured by now.
    return core.glyphList.empty() ? 0 : core.glyphList.front().metricAdvance;
}

/*
 * Turns the raster patterns of a character set into Type 1 outlines and hands them to the shared
 * conversion in `BPFBCreator`. `ExportPFB` loads the set and builds a creator, whose `Export`
 * lists the glyphs, encodes them and then starts the conversion. That calls back for the font's
 * values and for each glyph, which is traced only at that moment. The place of a glyph in
 * `core.glyphList` ties the steps together: it is also the glyph's index and the key to its
 * pattern's name.
 */
#include "glyphkiln/postscript/type1/BBitmap2PFBCreator.h"

#include "corelane/geometry/Rounding.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/afp/raster/BBitmapChsLoader.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/TOlOutline.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/SourceFace.h"
#include "glyphkiln/postscript/type1/UnicodeGlyphNames.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
constexpr double kPointsPerInch = 72;
constexpr std::string_view kSpaceName = "space";

/// The metrics of a glyph reach no further from its origin than this, although its path may.
constexpr int kMaxReach = 2000;

// The result refers into `info`, which must outlive it.
const TFocaOrientation& GetUpright(const TBitmapFocaInfo& info)
{
    if (!info.orientations[0])
        throw FontError(L"The character set has no metrics for the rotation of 0 degrees.");
    return *info.orientations[0];
}

// At 300 pels per inch and 10 points, one pel is 72 * 1000 / (300 * 10) = 24 units.
double GetUnitsPerPel(const TBitmapFocaInfo& info, double pointSize)
{
    // The test for a finite value also stops NaN, which the comparison alone would let through.
    if (!std::isfinite(pointSize) || pointSize <= 0)
        throw FontError(L"The point size must be greater than zero.");
    if (GetPelsPerInch(info) <= 0)
        throw FontError(L"The character set has no resolution.");
    return kPointsPerInch * kRelativeUnitsPerEm / (GetPelsPerInch(info) * pointSize);
}

BString Trimmed(BString text)
{
    return text.Trim();
}

// The typeface " Old Face " gives "Old_Face.pfb", and a blank one gives "noname.pfb".
std::wstring MakeObjectName(const wchar_t* typeface)
{
    std::wstring name(Trimmed(typeface).View());
    std::ranges::replace(name, L' ', L'_');
    return (name.empty() ? L"noname" : name) + L".pfb";
}

// A character with a known code point is named after it, so two GCGIDs with the same code point
// get the same name and share a glyph. Code 0 means that none is known; the trimmed GCGID then
// serves as the name, or ".null" if it is blank.
std::string MakeGlyphName(const TCharSetEntry& entry)
{
    if (entry.code != 0)
        return GetUnicodeGlyphName(static_cast<unsigned>(entry.code));
    BAnsiStr name(entry.gcgid.c_str());
    name.Trim();
    return name.IsEmpty() ? ".null" : name.GetString();
}

// The dependent metrics are worked out again from the limited edges so that they agree: an `xMin`
// of -2500 and an `xMax` of 1800 become -2000 and 1800, with a width of 3800.
void ClampMetrics(TGlyph& glyph)
{
    glyph.metricLeft = glyph.lsb = glyph.xMin = std::max(glyph.xMin, -kMaxReach);
    glyph.metricTop = glyph.yMax = std::min(glyph.yMax, kMaxReach);
    glyph.yMin = std::max(glyph.yMin, -kMaxReach);
    glyph.xMax = std::min(glyph.xMax, kMaxReach);
    glyph.metricBottom = -glyph.yMin;
    glyph.metricWidth = static_cast<std::uint16_t>(glyph.xMax - glyph.xMin);
    glyph.metricHeight = glyph.yMax - glyph.yMin;
}
} // namespace

bool BBitmapChsLoader::ExportPFB(std::vector<std::string> gcgids, std::vector<int> codes, const wchar_t* type1File,
                                 const wchar_t* charSetFile, double pointSize, int traceScale, double alphamax,
                                 wchar_t* error) const
{
    try
    {
        // The loop below reads a code for each GCGID by index. Surplus codes are ignored.
        if (codes.size() < gcgids.size())
            throw FontError(kTooFewCodesFailure);
        std::map<std::string, int> codeOfGcgid;
        // If a GCGID occurs twice, its last code counts.
        for (std::size_t i = 0; i < gcgids.size(); ++i)
            codeOfGcgid[std::move(gcgids[i])] = codes[i];

        // The creator's constructor reads the metrics of the set, so the set must be loaded by
        // then.
        _Load();
        BBitmap2PFBCreator creator(this, {traceScale, alphamax}, pointSize);
        if (creator.Export(type1File, charSetFile, codeOfGcgid))
            return true;
        // A failure that `Export` reports by returning false has its text in the creator; one that
        // is thrown, as by the constructor's checks, is copied in the handler below.
        CopyErrorText(error, creator.error);
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message());
    }
    return false;
}

// The members are initialized in the order of their declaration, and `m_upright` and `m_scale`
// both read `m_info`, so `m_info` must stay declared ahead of them.
BBitmap2PFBCreator::BBitmap2PFBCreator(const BBitmapChsLoader* loader, const TTraceOption& options, double pointSize)
    : m_loader(*loader), m_info(loader->GetFocaInfo()), m_upright(GetUpright(m_info)), m_traceOptions(options),
      m_scale(GetUnitsPerPel(m_info, pointSize))
{
    standardEncoding = false;
}

bool BBitmap2PFBCreator::Export(const wchar_t* type1File, const wchar_t* charSetFile,
                                const std::map<std::string, int>& codes)
{
    if (!BGCGIDHelper::IsInited())
        BGCGIDHelper::Init();

    // The glyph list must be complete before the codes are assigned, because `_Encode` reads the
    // name and index of each entry's glyph, and before the conversion, which goes through that
    // list.
    CharSetEntries entries = BuildGlyphNames();
    _Encode(entries, codes);
    // The temporary object name lives until the end of this statement, which covers the whole
    // call.
    return WriteOutputs({type1File, charSetFile, m_info.typeface, MakeObjectName(m_info.typeface).c_str()}, entries);
}

CharSetEntries BBitmap2PFBCreator::BuildGlyphNames()
{
    // The set drops repeated pattern names and puts the rest in order, so the places of the glyphs
    // do not depend on the order of the patterns.
    std::set<std::string> gcgids;
    for (const TCharPattern* pattern : m_loader.GetCharPatterns())
        gcgids.emplace(pattern->name);

    std::map<std::string, int> places;
    // Gives the place of a name, and adds a glyph only the first time the name is seen.
    const auto list = [&](const std::string& name) {
        const auto [place, isNew] = places.try_emplace(name, static_cast<int>(places.size()));
        if (isNew)
            AddGlyph(core, place->second, name);
        return place->second;
    };

    // The entries point into the list, so it must never move: it has room for ".notdef" and "space" too.
    core.glyphList.reserve(gcgids.size() + 2);
    // This must come first: `LoadGlyph` draws the missing-character box for index 0.
    list(".notdef");
    CharSetEntries entries;
    for (const std::string& gcgid : gcgids)
    {
        const unsigned unicode = BGCGIDHelper::GetUnicode(BString(gcgid.c_str()).cx_str());
        TCharSetEntry& entry = entries.emplace_back(gcgid, static_cast<int>(unicode));
        const int place = list(MakeGlyphName(entry));
        entry.glyph = &core.glyphList[place];
        // When several GCGIDs share a glyph, the first in sorted order supplies the pattern and
        // the others show the same outline.
        m_glyphGcgids.try_emplace(place, gcgid);
    }
    // A set that already has a space keeps its glyph; otherwise one is added at the end.
    list(std::string(kSpaceName));
    return entries;
}

// Characters without an entry in `codes` stay in the font but get no code. `m_encoding` leads from
// code to glyph name for the font program, and `codeMap` from code to glyph index for the PFM
// file.
void BBitmap2PFBCreator::_Encode(const CharSetEntries& entries, const std::map<std::string, int>& codes)
{
    for (const TCharSetEntry& entry : entries)
    {
        const auto found = codes.find(entry.gcgid);
        if (found == codes.end())
            continue;

        const auto byte = static_cast<unsigned char>(found->second);
        m_encoding[found->second] = entry.glyph->name;
        codeMap[byte] = entry.glyph->glyphIndex;
        // Zero stands for a break character not yet found, so the first encoded space in the order
        // of the entries is kept.
        if (fontInfo.breakChar == 0 && entry.glyph->name == kSpaceName)
            fontInfo.breakChar = byte;
    }

    // The map is ordered by code, so codes 65, 66 and 90 give 65 and 90. With fewer than two codes
    // both fields keep the values they had.
    if (codeMap.size() >= 2)
    {
        fontInfo.firstChar = codeMap.begin()->first;
        fontInfo.lastChar = codeMap.rbegin()->first;
    }
}

void BBitmap2PFBCreator::GetFontInfo(TPSFontInfo& info)
{
    const auto toUnits = [this](int value) { return static_cast<short>(_ToUnits(value)); };
    info.unitsPerEm = kRelativeUnitsPerEm;
    // The underscore position and the descender change sign here: a relative value of 150 becomes
    // -150.
    info.underlinePosition = toUnits(-m_upright.underscorePosition);
    info.underlineThickness = toUnits(m_upright.underscoreWidth);
    info.ascender = toUnits(m_upright.maxAscender);
    info.descender = toUnits(-m_upright.maxDescender);
    // The box width is multiplied by the scale whatever the unit base, while the other three edges
    // go through `_ToUnits` and may already be relative.
    info.bbox = {toUnits(m_upright.minASpace), info.descender,
                 static_cast<short>(TruncateToInt(m_info.maxBoxWidth * m_scale)), toUnits(m_upright.maxBaselineOffset)};
    info.forceBold = GetWeightClass() >= kBoldClass;

    const BAnsiStr family = BString::ToAnsiS(Trimmed(m_info.typeface));
    info.fontName = info.familyName = family.IsEmpty() ? "NoName" : family.View();
    // Bold is tested first, so a face that is both bold and italic is called "Bold".
    info.weight = info.forceBold ? "Bold" : IsItalic() ? "Italic" : "Regular";
    info.fullName = info.familyName + ' ' + info.weight;
    info.notice = kDefaultNotice;
    info.version = "1.0";
}

// The box for index 0 and the space take the set's space increment as their width; any other glyph
// takes the increment of its own pattern. The space has no contours, even when the set holds a
// pattern for it.
void BBitmap2PFBCreator::LoadGlyph(TGlyph& glyph, int)
{
    int width = _ToUnits(m_upright.spaceIncrement);
    BOlContours contours;
    if (glyph.glyphIndex == 0)
    {
        contours.CreateNotDef(static_cast<short>(width));
    }
    else if (glyph.name != kSpaceName)
    {
        const TCharPattern* pattern = m_loader.FindCharPattern(m_glyphGcgids[glyph.glyphIndex].c_str());
        // The glyph is left as it was listed, with neither path nor metrics loaded.
        if (!pattern)
            return;
        width = _ToUnits(pattern->metrics[0].increment);
        contours = _Trace(*pattern);
    }

    TOlOutline outline;
    // Wrapping the contours in an outline lets them pass through the same loading as the edited
    // glyphs of a drawing.
    outline.SaveContours(contours, width, {}, {});
    LoadEditedGlyph(core, outline, glyph);
    // This must follow the loading, which supplies the edges that are limited here.
    ClampMetrics(glyph);
}

BOlContours BBitmap2PFBCreator::_Trace(const TCharPattern& pattern) const
{
    BOlContours contours;
    contours.LoadFromBits(m_traceOptions, pattern.bits, pattern.width, pattern.height, m_scale);

    // The tracing stands on its bottom row, and the baseline offset is that of the top row.
    const TCharMetrics& metrics = pattern.metrics[0];
    // Only the height is sure to be in pels. With 24 units per pel and a height of 20 pels, a
    // relative offset of 700 puts the bottom at 700 - 480 = 220, and an offset of 30 pels puts it
    // at (30 - 20) * 24 = 240.
    const double bottom = m_info.unitBase == kUnitBaseRelative ? metrics.baselineOffset - pattern.height * m_scale
                                                               : (metrics.baselineOffset - pattern.height) * m_scale;
    contours.Offset(_ToUnits(metrics.aSpace), TruncateToInt(bottom));
    return contours;
}

// With 24 units per pel, 5 pels become 120 units; a relative value is returned unchanged.
int BBitmap2PFBCreator::_ToUnits(int value) const
{
    return m_info.unitBase == kUnitBaseRelative ? value : TruncateToInt(value * m_scale);
}

void BBitmap2PFBCreator::GetEncoding(Type1Encoding& encoding)
{
    encoding = m_encoding;
}

int BBitmap2PFBCreator::GetWeightClass()
{
    return m_info.weightClass;
}

int BBitmap2PFBCreator::GetWidthClass()
{
    return m_info.widthClass;
}

bool BBitmap2PFBCreator::IsItalic()
{
    return (m_info.designFlags & kDesignItalic) != 0;
}

void BBitmap2PFBCreator::GetUnderline(int& position, int& thickness)
{
    // The position keeps the sign it has in the set, unlike the one in `GetFontInfo`.
    position = _ToUnits(m_upright.underscorePosition);
    thickness = _ToUnits(m_upright.underscoreWidth);
}

void BBitmap2PFBCreator::GetXHeightCapHeight(int& xHeight, int& capHeight)
{
    xHeight = _ToUnits(m_upright.lowercaseHeight);
    capHeight = _ToUnits(m_upright.capMHeight);
}

void BBitmap2PFBCreator::GetCharIncrements(int& space, int& em, int& figure)
{
    space = _ToUnits(m_upright.spaceIncrement);
    em = _ToUnits(m_upright.emSpaceIncrement);
    figure = _ToUnits(m_upright.figureSpaceIncrement);
}

// The cap height also serves as the ascent, so it must be read first. The descent keeps the set's
// sign, whereas `GetFontInfo` negates the same value.
void BBitmap2PFBCreator::GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent)
{
    GetXHeightCapHeight(xHeight, capHeight);
    ascent = capHeight;
    descent = _ToUnits(m_upright.maxDescender);
}

/*
 * Converts the glyphs that a subclass lists into a CIDFont resource in a temporary file.
 * WriteCIDFont asks the subclass for the font's values and dictionaries, then _ConvertGlyphs
 * loads, cleans and encodes one glyph after another into a single stream, noting where each
 * begins. The head is built last, from those notes, and stored in front of the stream. A FontError
 * thrown on the way ends in WriteCIDFont as the text in `error`, while a cancellation returns
 * nothing and sets no text. The hooks at the end are defaults for subclasses that have nothing to
 * add.
 */
#include "glyphkiln/postscript/cid/BCIDCreator.h"

#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/support/FontError.h"

namespace
{
constexpr std::size_t kMaxSystemInfoLength = 33;
// The limits themselves are still accepted: 250 font dictionaries pass and 251 are refused.
constexpr std::size_t kMaxGlyphs = 0xFFFFF0;
constexpr std::size_t kMaxFontDicts = 250;

/// The prefix is a part of the charstring, and no charstring is longer than this.
constexpr int kMaxLenIV = 0xFFFF;

/// Enough for a font of ordinary size.
constexpr int kInitialCapacity = 0x500000;

// The glyph loop moves the percentage evenly between these two marks: after 5 of 10 glyphs it
// stands at 4 + 81 * 5 / 10 = 44.5.
constexpr double kGlyphsStartPercent = 4;
constexpr double kGlyphsEndPercent = 85;
constexpr double kFontDonePercent = 89;

void ReplaceUnlessEmpty(std::string& text, const char* replacement)
{
    if (!TextOrEmpty(replacement).empty())
        text = TextOrEmpty(replacement).substr(0, kMaxSystemInfoLength);
}
} // namespace

// Call this before WriteCIDFont, which passes the registry and the ordering through MakePSName
// before they are written.
void BCIDCreator::SetCIDSystemInfo(const char* registry, const char* ordering, const char* supplement)
{
    ReplaceUnlessEmpty(systemInfo.registry, registry);
    ReplaceUnlessEmpty(systemInfo.ordering, ordering);
    ReplaceUnlessEmpty(systemInfo.supplement, supplement);
}

std::optional<TempFile> BCIDCreator::WriteCIDFont()
{
    static constexpr const wchar_t* kTempFileFailure = L"Could not open a temporary file for the CID Font";
    try
    {
        GetFontInfo(fontInfo);
        MakePSTexts(fontInfo);
        MakePSName(systemInfo.registry);
        MakePSName(systemInfo.ordering);
        PrepareCore(core, fontInfo);

        if (GetCIDMap().size() > kMaxGlyphs)
            throw FontError(L"The CID font includes too many glyphs.");
        // GetFontDicts appends, so the list is emptied first. It must be filled before the glyphs
        // are converted, because WriteGlyph looks up lenIV in it.
        m_fontDicts.RemoveAll();
        GetFontDicts(m_fontDicts);
        if (m_fontDicts.size() > kMaxFontDicts)
            throw FontError(L"The CID font includes too many subset fonts.");

        CIDGlyphData data{{}, BMemStream(kInitialCapacity)};
        if (!_ConvertGlyphs(data))
            return std::nullopt;

        // The head is given the dictionary and offset recorded for each glyph, so it cannot be
        // built before the loop has ended.
        const Bytes head = BuildCIDFontHead({fontInfo, systemInfo, core.fontBBox, m_fontDicts, data});
        TempFile file(kTempFileFailure);
        if (!file.StorePieces({head, data.charStrings.Data(), AsBytes(kCIDFontTail)}))
            throw FontError(kTempFileFailure);
        _ReportProgress(kFontDonePercent);
        return file;
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return std::nullopt;
    }
}

/// False when the host cancels.
bool BCIDCreator::_ConvertGlyphs(CIDGlyphData& data)
{
    // The map must hold the index of every listed glyph. `at` throws std::out_of_range for a
    // missing one, which WriteCIDFont does not catch.
    const std::map<int, int>& fontDictOf = GetCIDMap();
    const double glyphCount = static_cast<double>(core.glyphList.size());
    data.glyphs.reserve(core.glyphList.size());
    _ReportProgress(kGlyphsStartPercent);

    // The paths of a large font would not fit into a 32-bit process, so all glyphs take turns in one piece of memory.
    TGlyph spare;
    int position = 0;
    for (TGlyph& glyph : core.glyphList)
    {
        // The glyph borrows the shared path memory here and hands it back once it is written.
        PassPathMemory(spare, glyph);
        LoadGlyph(glyph, position++);
        glyph.scaledWidth = ScaleRounded(core, glyph.width);
        CleanUpPath(glyph);
        // The offset is noted before the glyph is written, so it marks the start. A glyph for
        // which nothing is appended shares its offset with the next one.
        data.glyphs.push_back({fontDictOf.at(glyph.glyphIndex), data.charStrings.Length()});
        WriteGlyph(data.charStrings, glyph);
        PassPathMemory(glyph, spare);

        _ReportProgress(kGlyphsStartPercent + (kGlyphsEndPercent - kGlyphsStartPercent) * position / glyphCount);
        if (_IsCancelled())
            break;
    }
    // Asked again after the loop, so a cancellation during the last glyph counts too.
    return !_IsCancelled();
}

void BCIDCreator::WriteGlyph(BMemStream& stream, const TGlyph& glyph)
{
    const int lenIV = m_fontDicts.at(GetCIDMap().at(glyph.glyphIndex))->EffectiveLenIV();
    // 65535 is still accepted; 65536 fails the conversion.
    if (lenIV > kMaxLenIV)
        throw FontError(L"The CID font has an invalid lenIV.");
    m_encoder.EncodeGlyph(stream, glyph, lenIV);
}

UprightMetrics BCIDCreator::GetFontBBox()
{
    return MeasureExtremes(core.glyphList);
}

// Returning nothing makes _EmbedCMaps skip the index, whatever count its caller gave.
std::optional<TempFile> BCIDCreator::WriteCMap(int, TCIDCMap&)
{
    return std::nullopt;
}

std::optional<TempFile> BCIDCreator::WriteType1Object(int, std::string&)
{
    return std::nullopt;
}

int BCIDCreator::GetDefaultWidth(int)
{
    return 0;
}

void BCIDCreator::ExportFiles(ByteSpan, SaveCommit&) {}

void BCIDCreator::_ReportProgress(double percent) const
{
    if (percent > m_progress.Percent())
        m_progress.SetPercent(percent);
}

// `glyphIndex` is the key that GetCIDMap must know, while `number` only makes the name: 7 gives
// "glyph7".
void BCIDCreator::_AddGlyph(int glyphIndex, int number)
{
    AddGlyph(core, glyphIndex, "glyph" + std::to_string(number));
}

// `name` appears in the failure message alone and does not affect the stored text.
TempFile BCIDCreator::_StoreCMap(std::string_view text, const wchar_t* name)
{
    const FontError failure = FontError::Format(L"Could not open a temporary file for the cmap '%s'", name);
    return TempFile::Holding(AsBytes(text), failure.Message());
}

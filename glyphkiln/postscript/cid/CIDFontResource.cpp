/*
 * Builds a CIDFont resource up to, but not including, its charstrings. The layout of the binary
 * part is settled first, because the PostScript text has to state its offsets, entry widths and
 * total length. The text is followed directly by the CIDMap, the subroutine maps and the
 * subroutines. The stated length already counts the charstrings, so whoever takes the head must
 * append exactly those bytes.
 */
#include "glyphkiln/postscript/cid/CIDFontResource.h"

#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/support/ByteWriter.h"
#include "glyphkiln/support/FontError.h"

#include <climits>

namespace
{
// One byte holds a font dictionary's index, which limits the indexes to 0 through 255.
constexpr int kFDBytes = 1;
constexpr int kShortOffsetBytes = 3;
constexpr int kLongOffsetBytes = 4;
// The largest offset that three bytes hold, 16,777,215.
constexpr std::int64_t kMaxShortOffset = 0xFFFFFF;

constexpr std::size_t kMaxVersionLength = 255;
constexpr std::size_t kMaxFontNameLength = 4095;
constexpr std::string_view kDefaultVersion = "1.0";

/// Where things lie in the binary part: the CIDMap, the subroutine maps, the subroutines and the charstrings.
struct BinaryLayout
{
    int gdBytes = 0;
    int sdBytes = 0;
    std::vector<std::int64_t> subrMaps; ///< one for each font dictionary
    std::int64_t subroutines = 0;
    std::int64_t charStrings = 0;
    std::int64_t end = 0;
};

BinaryLayout LayOut(const CIDFontResource& font, int gdBytes, int sdBytes)
{
    BinaryLayout layout{gdBytes, sdBytes, {}};
    // Offsets count from the start of the binary part. Each map has one entry more than it has
    // items, to mark the end of the last. Two glyphs with three-byte offsets take 3 * 4 = 12
    // bytes. A dictionary with two subroutines then has its map at 12, and the subroutines start
    // at 21. If these have 5 and 7 bytes, the charstrings start at 33.
    std::int64_t offset = (std::ssize(font.glyphData.glyphs) + std::int64_t{1}) * (kFDBytes + gdBytes);
    for (const TOlSubFont* dict : font.fontDicts)
    {
        layout.subrMaps.push_back(offset);
        offset += (std::ssize(dict->subroutines) + std::int64_t{1}) * sdBytes;
    }

    layout.subroutines = offset;
    // A second pass, because the maps of all dictionaries come before the first subroutine.
    for (const TOlSubFont* dict : font.fontDicts)
    {
        for (const TCIDCharString* subroutine : dict->subroutines)
            offset += subroutine->length;
    }
    layout.charStrings = offset;
    layout.end = offset + font.glyphData.charStrings.Length();
    return layout;
}

BinaryLayout ChooseLayout(const CIDFontResource& font)
{
    BinaryLayout layout = LayOut(font, kShortOffsetBytes, kShortOffsetBytes);
    // The end is the largest offset in the CIDMap, so it decides the width there.
    if (layout.end > kMaxShortOffset)
        layout = LayOut(font, kLongOffsetBytes, kShortOffsetBytes);
    // The subroutine maps reach no further than the start of the charstrings, so they can stay
    // short when the CIDMap cannot. With subroutines ending at 50,000 and charstrings at
    // 20,000,000, the widths are 3 and 4. The test comes after the first widening, which has moved
    // the subroutines back.
    if (layout.charStrings > kMaxShortOffset)
        layout = LayOut(font, kLongOffsetBytes, kLongOffsetBytes);
    if (layout.end > INT_MAX)
        throw FontError(L"The CID font is too large.");
    return layout;
}

void WriteCIDMap(ByteWriter& out, const CIDGlyphData& data, const BinaryLayout& layout)
{
    for (const CIDGlyphData::Glyph& glyph : data.glyphs)
    {
        // An entry holds no length: a charstring ends where the next entry's begins, so the
        // glyphs' starts must not descend. A start of 40 with charstrings at 33 is written as 73.
        out.Unsigned(glyph.fontDict, kFDBytes);
        out.Unsigned(layout.charStrings + glyph.start, layout.gdBytes);
    }
    // The closing entry gives the last glyph its end. Its dictionary index has no meaning.
    out.Unsigned(0, kFDBytes);
    out.Unsigned(layout.end, layout.gdBytes);
}

void WriteSubroutines(ByteWriter& out, const BOlSubFontArray& fontDicts, const BinaryLayout& layout)
{
    ByteWriter subroutines;
    // Map entries go straight to the output while the subroutines gather in a buffer of their own,
    // whose size at the moment of the call gives the next offset.
    const auto writeOffset = [&] { out.Unsigned(layout.subroutines + subroutines.Size(), layout.sdBytes); };
    for (const TOlSubFont* dict : fontDicts)
    {
        for (const TCIDCharString* subroutine : dict->subroutines)
        {
            // Must precede the append, or the entry would give the subroutine's end. Subroutines
            // of 5 and 7 bytes from 21 on give 21 and 26, and the closing entry below gives 33.
            writeOffset();
            subroutines.Append(subroutine->View());
        }
        writeOffset();
    }
    out.Append(subroutines.Data());
}

/// "2.37" of "Version 2.37".
std::string_view GetVersionText(std::string_view version)
{
    constexpr std::string_view kWord = "version ";

    version = version.substr(0, kMaxVersionLength);
    // Whatever stands before the word goes too: "Sample Version 1.5" gives "1.5". If nothing
    // follows the word, the default is used.
    if (const std::size_t word = FindIgnoringCase(version, kWord); word != std::string_view::npos)
        version.remove_prefix(word + kWord.size());
    return version.empty() ? kDefaultVersion : version;
}

void PrintComments(std::string& out, const TPSFontInfo& info, const CIDSystemInfo& system)
{
    out += "%!PS-Adobe-3.0 Resource-CIDFont\r\n";
    out += "%%DocumentNeededResources: ProcSet (CIDInit)\r\n";
    out += "%%IncludeResource: ProcSet (CIDInit)\r\n";
    AppendText(out, "%%BeginResource: CIDFont (", info.fontName, ")\r\n");
    AppendText(out, "%%Title: (", info.fontName, " ", AsPSComment(system.registry + ' ' + system.ordering), " ",
               GetLeadingInteger(system.supplement), ")\r\n");
    AppendText(out, "%%CreationDate: ", GetCreationDateText(info), "\r\n");
    AppendText(out, "%%Version: ", AsPSName(GetVersionText(info.version)), "\r\n");
    out += "%%EndComments\r\n\r\n";
}

void PrintTopDictionary(std::string& out, const CIDFontResource& font, const BinaryLayout& layout)
{
    const TPSFontInfo& info = font.info;
    // Bound by position, so this relies on the box's fields standing in the order that /FontBBox
    // needs.
    const auto [left, bottom, right, top] = font.fontBBox;

    out += "/CIDInit /ProcSet findresource begin\r\n\r\n";
    out += "20 dict begin\r\n\r\n";
    AppendText(out, "/CIDFontName /", info.fontName, " def\r\n");
    AppendText(out, "/CIDFontVersion ", GetVersionNumber(GetVersionText(info.version), kDefaultVersion), " def\r\n");
    out += "/CIDFontType 0 def\r\n\r\n";
    out += FormatCIDSystemInfo(font.systemInfo, "\r\n");
    AppendText(out, "/FontBBox [", left, " ", bottom, " ", right, " ", top, "] def\r\n\r\n");
    AppendText(out, "/UIDBase ", info.uniqueId, " def\r\n");
    // Without an XUID of its own the font gets a random one, so two runs then differ here.
    AppendText(out, "/XUID [", info.xuid.empty() ? MakeRandomXuid() : info.xuid, "] def\r\n\r\n");
    out += "/FontInfo 2 dict dup begin\r\n";
    AppendText(out, "  /Notice (", info.notice, ") def\r\n");
    AppendText(out, "  /FullName (", info.fullName, ") def\r\n");
    out += "end readonly def\r\n\r\n";
    // Zero holds only while the CIDMap is the first thing in the binary part.
    out += "/CIDMapOffset  0 def\r\n";
    AppendText(out, "/FDBytes  ", kFDBytes, "  def\r\n");
    AppendText(out, "/GDBytes  ", layout.gdBytes, "  def\r\n");
    // Counts the glyphs alone, without the map's closing entry.
    AppendText(out, "/CIDCount ", font.glyphData.glyphs.size(), " def\r\n\r\n");
}

/// Each number in its shortest form, a blank between two.
std::string NumbersText(std::string_view numbers)
{
    std::string text;
    for (const std::string_view number : SplitPsWords(numbers))
        AppendText(text, text.empty() ? "" : " ", ShortestText(GetLeadingReal(number)));
    return text;
}

void PrintPrivateDictionary(std::string& out, const TOlSubFont& dict, std::int64_t subrMapOffset, int sdBytes)
{
    out += "%ADOBeginPrivateDict\r\n";
    out += " /Private 25 dict dup begin\r\n";
    out += "  /MinFeature {16 16} readonly def\r\n";
    // Tells the interpreter how many leading bytes of each decrypted charstring to skip, so it has
    // to match the way the subroutines and glyphs were encoded.
    AppendText(out, "  /lenIV ", dict.EffectiveLenIV(), " def\r\n");
    out += "  /LanguageGroup 1 def\r\n";
    if (!dict.BlueValues.View().empty())
        AppendText(out, "  /BlueValues [", NumbersText(dict.BlueValues.View()), "] def\r\n");
    AppendText(out, "  /BlueScale ", ShortestText(dict.BlueScale), " def\r\n");
    out += "  /BlueFuzz 1 def\r\n";
    out += "  /BlueShift 7 def\r\n";
    AppendText(out, "  /StdHW [", dict.StdHW, "] def\r\n");
    AppendText(out, "  /StdVW [", dict.StdVW, "] def\r\n");
    // Both are left out only when neither is positive.
    if (dict.StemSnapH > 0 || dict.StemSnapV > 0)
    {
        AppendText(out, "  /StemSnapH [", dict.StemSnapH, "] def\r\n");
        AppendText(out, "  /StemSnapV [", dict.StemSnapV, "] def\r\n");
    }
    if (!dict.OtherSubrs.View().empty())
        AppendText(out, "  /OtherSubrs\r\n  [ ", dict.OtherSubrs.View(), "\r\n  ] def\r\n");
    // The Type 1 format prescribes this value.
    out += "  /password 5839 def\r\n";
    AppendText(out, "  /SubrMapOffset ", subrMapOffset, " def\n");
    AppendText(out, "  /SDBytes ", sdBytes, " def\r\n");
    // The closing offset is not counted: two subroutines give 2, though their map has three
    // entries.
    AppendText(out, "  /SubrCount ", dict.subroutines.size(), " def\r\n");
    out += "  end def\r\n";
    out += "%ADOEndPrivateDict\r\n";
}

void PrintFontDictionaries(std::string& out, const BOlSubFontArray& fontDicts, const BinaryLayout& layout)
{
    AppendText(out, "/FDArray ", fontDicts.size(), " array\r\n\r\n");
    for (std::size_t i = 0; i < fontDicts.size(); ++i)
    {
        // The index ties three things together: the place in /FDArray, the subroutine map and the
        // font dictionary byte in the CIDMap. All must follow the same order.
        const TOlSubFont& dict = *fontDicts[i];
        AppendText(out, "dup ", i, "\n%ADOBeginFontDict\r\n");
        out += "14 dict begin\r\n";
        AppendText(out, "  /FontName /", AsPSName(dict.FontName.View().substr(0, kMaxFontNameLength)), " def\r\n");
        out += "  /FontType 1 def\r\n";
        out += "  /FontMatrix [0.001 0 0 0.001 0 0 ] def\r\n";
        out += "  /PaintType 0 def\r\n";
        PrintPrivateDictionary(out, dict, layout.subrMaps[i], layout.sdBytes);
        out += "currentdict\r\nend\r\n";
        out += "%ADOEndFontDict\r\nput\r\n\r\n";
    }
    out += "def\r\n";
}

void PrintDataStart(std::string& out, std::int64_t binaryLength)
{
    std::string start;
    AppendText(start, "(Binary) ", binaryLength, " StartData ");
    // The count includes the StartData line itself. For 133 binary bytes, "(Binary) 133 StartData
    // " adds 23, which gives 156. The blank at its end is the one separator before the data, so
    // nothing may be printed after it.
    AppendText(out, "%%BeginData: ", binaryLength + std::ssize(start), " Binary Bytes\r\n", start);
}
} // namespace

Bytes BuildCIDFontHead(const CIDFontResource& font)
{
    const BinaryLayout layout = ChooseLayout(font);

    std::string text;
    PrintComments(text, font.info, font.systemInfo);
    PrintTopDictionary(text, font, layout);
    PrintFontDictionaries(text, font.fontDicts, layout);
    PrintDataStart(text, layout.end);

    ByteWriter head;
    head.Text(text);
    // The CIDMap and the subroutines must follow in the order that `LayOut` assumed, with nothing
    // between them.
    WriteCIDMap(head, font.glyphData, layout);
    WriteSubroutines(head, font.fontDicts, layout);
    return head.Release();
}

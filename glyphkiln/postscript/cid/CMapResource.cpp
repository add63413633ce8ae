/*
 * Builds the text of two kinds of PostScript resource, a CMap and a rearranged font, by appending
 * to one string from the header down. Both formatters share the end of the header, the block
 * printer and the closing comments; a `BlockStyle` holds what differs between their blocks. Every
 * piece ends its lines with a bare line feed, and `WithCrLf` converts the whole text once at the
 * end. `PrintHeaderEnd` leaves the CIDInit dictionary open, so each formatter has to close it with
 * an `end` of its own.
 */
#include "glyphkiln/postscript/cid/CMapResource.h"

#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/TPSFontInfo.h"

#include <algorithm>
#include <span>

namespace
{
/// The most that an interpreter takes between one "begin" and its "end".
constexpr std::size_t kMaxRangesPerBlock = 100;
/// The codes of a rearranged font are CIDs of the composite.
constexpr int kCIDBytes = 2;

constexpr std::string_view kBanner = "%----------------------------------------------------\n";
constexpr std::string_view kResourceEnd = "%%EndResource\n%%EOF\n";

/// How one kind of resource lays out a block of ranges.
struct BlockStyle
{
    std::string_view countIndent;
    // Begins with a blank, since the count is printed directly before it.
    std::string_view begin;
    std::string_view rangeIndent;
    std::string_view end;
};

constexpr BlockStyle kCMapBlock{"", " begincidrange\n", "", "endcidrange\n\n"};
constexpr BlockStyle kTemplateBlock{"   ", " begincidrange\n", "     ", "     endcidrange\n"};
constexpr BlockStyle kComponentBlock{"   ", " beginbfrange\n", "     ", "     endbfrange\n"};

// Two digits go to each byte, so with two bytes the codes 0x20 to 0x39 give <0020> <0039>. An
// interpreter takes the length of a code from its digits, so both ends must have the same width.
void PrintCodes(std::string& out, int low, int high, int bytes)
{
    AppendText(out, "<", HexText(low, 2 * bytes), "> <", HexText(high, 2 * bytes), ">");
}

// Splits the ranges into blocks that an interpreter accepts: 250 of them become blocks of 100, 100
// and 50, each headed by its own count. An empty span prints nothing, not even a block of zero.
void PrintRanges(std::string& out, std::span<const TCMapCIDRange> ranges, const BlockStyle& style,
                 int codeBytes = kCIDBytes)
{
    while (!ranges.empty())
    {
        const std::size_t count = std::min(ranges.size(), kMaxRangesPerBlock);
        AppendText(out, style.countIndent, count, style.begin);
        for (const TCMapCIDRange& range : ranges.first(count))
        {
            out += style.rangeIndent;
            PrintCodes(out, range.low, range.high, codeBytes);
            AppendText(out, " ", range.cid, "\n");
        }
        out += style.end;
        ranges = ranges.subspan(count);
    }
}

void PrintCodeSpace(std::string& out, const std::vector<CodeSpaceRange>& codeSpace, int codeBytes)
{
    if (codeSpace.empty())
        return;

    // One block is enough here: `CIDRangeBuilder` parts off at most ten code space ranges and adds
    // the one still open, which makes eleven.
    AppendText(out, codeSpace.size(), " begincodespacerange");
    for (const auto& [low, high] : codeSpace)
    {
        out += '\n';
        PrintCodes(out, low, high, codeBytes);
    }
    out += "\nendcodespacerange\n\n";
}

/// The last comments of the header, and the opening of the procedure set.
void PrintHeaderEnd(std::string& out, std::string_view date, std::string_view version, std::string_view copyright)
{
    AppendText(out, "%%CreationDate: ", date.empty() ? GetCurrentDateText() : AsPSComment(date), "\n");
    AppendText(out, "%%Version: ", AsPSComment(version), "\n");
    if (!copyright.empty())
        AppendText(out, "%%Copyright: ", AsPSComment(copyright), "\n");
    out += "%%EndComments\n\n";
    out += "/CIDInit /ProcSet findresource begin\n\n";
}

void PrintType1Component(std::string& out, const RearrangedFontResource::Component& component, std::size_t index)
{
    AppendText(out, kBanner, "%  ", AsPSName(component.name), " (", component.characterCount, " characters)\n",
               kBanner);
    // The index selects a font from the array before `beginrearrangedfont`, and the ranges that
    // follow apply to that font.
    AppendText(out, "   ", index, " usefont\n");
    PrintRanges(out, component.ranges, kComponentBlock);
}
} // namespace

std::string FormatCMap(const CMapResource& cmap)
{
    const std::string name = AsPSName(cmap.name);
    const CIDSystemInfo& system = cmap.systemInfo;

    std::string out = "%!PS-Adobe-3.0 Resource-CMap\n";
    out += "%%DocumentNeededResources: ProcSet (CIDInit)\n";
    AppendText(out, "%%IncludeResource: ", cmap.procSetCategory, " (CIDInit)\n");
    AppendText(out, "%%BeginResource: CMap (", name, ")\n");
    AppendText(out, "%%Title: (", name, " ",
               AsPSComment(system.registry + ' ' + system.ordering + ' ' + system.supplement), ")\n");
    PrintHeaderEnd(out, cmap.creationDate, cmap.version, cmap.copyright);

    out += "12 dict begin\n\n";
    out += "begincmap\n\n";
    out += FormatCIDSystemInfo(system, "\n");
    AppendText(out, "/CMapName /", name, " def\n");
    // CMapVersion has to be a number, so only the leading number of the version text goes here,
    // while the header comment keeps all of it.
    AppendText(out, "/CMapVersion ", GetVersionNumber(cmap.version, "1"), " def\n");
    AppendText(out, "/CMapType ", cmap.type, " def\n\n");
    AppendText(out, "/XUID [", cmap.xuid, "] def\n\n");
    AppendText(out, "/WMode ", cmap.writingMode, " def\n\n");
    // The code space is declared before the ranges, whose codes have to lie within it.
    PrintCodeSpace(out, cmap.codes.codeSpace, cmap.codeBytes);
    PrintRanges(out, cmap.codes.ranges, kCMapBlock, cmap.codeBytes);

    out += "endcmap\n\n";
    // Looks up the name defined above, so this must run while the CMap's dictionary is still the
    // current one.
    out += "CMapName currentdict /CMap defineresource pop\n\n";
    // The first `end` closes the dictionary of 12 entries, the second the CIDInit procedure set.
    AppendText(out, "end\nend\n", kResourceEnd);
    return WithCrLf(out);
}

std::string FormatRearrangedFont(const RearrangedFontResource& font)
{
    // Stands in for the first component when there is none, so that the text keeps its form with
    // an empty name and no ranges. It must outlive `first`, which may refer to it.
    const RearrangedFontResource::Component none;
    const auto& first = font.components.empty() ? none : font.components.front();

    std::string out = "%!PS-Adobe-3.0 Resource-Font\n";
    out += "%ADOResourceSubCategory: RearrangedFont\n";
    out += "%%DocumentNeededResources: ProcSet CIDInit\n";
    AppendText(out, "%%+ font (", AsPSName(first.name), ")\n");
    out += "%%IncludeResource: ProcSet CIDInit\n";
    PrintHeaderEnd(out, font.creationDate, font.version, "");

    out += "%ADOStartRearrangedFont\n";
    AppendText(out, "/", AsPSName(font.name), "\n\n");
    AppendText(out, "   [ /", AsPSName(first.name), "\n");
    // Components that are not carried are listed too. Leaving one out would shift the numbers that
    // the later `usefont` lines count by.
    for (std::size_t i = 1; i < font.components.size(); ++i)
        AppendText(out, "      /", AsPSName(font.components[i].name), "\n");
    out += "   ] beginrearrangedfont\n\n";

    out += "   0 usefont\n";
    PrintRanges(out, first.ranges, kTemplateBlock);
    out += '\n';
    for (std::size_t i = 1; i < font.components.size(); ++i)
    {
        // A skipped component still uses up its index: if 1 is not carried and 2 is, the text goes
        // from "0 usefont" to "2 usefont".
        if (font.components[i].carried)
            PrintType1Component(out, font.components[i], i);
    }

    // A single `end` is enough, as only the CIDInit dictionary was opened.
    AppendText(out, "\n   endrearrangedfont\n", "end\n", kResourceEnd);
    return WithCrLf(out);
}

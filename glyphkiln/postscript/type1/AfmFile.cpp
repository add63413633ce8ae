/*
 * Builds the text of an AFM file in `core.afmOut`, which both printers only append to. The header
 * must therefore be printed before the character metrics, and the caller adds the kerning and the
 * closing line afterwards. The character lines need a code for each glyph name, so the encoding is
 * first turned round into a map from name to code.
 */
#include "glyphkiln/outline/readers/StandardEncoding.h"
#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/type1/MetricsFiles.h"

#include <algorithm>
#include <span>

namespace
{
constexpr std::size_t kMaxMetricLines = 512;
constexpr int kNotEncoded = -1;

// Codes are visited in rising order and `try_emplace` keeps the first, so a name at codes 32 and
// 45 is listed under 32. The standard names serve only when `encoding` is wholly empty; a gap in a
// font's own encoding stays a gap. The keys are views of the strings in `encoding`, so the map
// must not outlive it.
std::map<std::string_view, int> GetCodesByName(const Type1Encoding& encoding)
{
    std::map<std::string_view, int> codes;
    for (int code = 0; code < kEncodingSize; ++code)
    {
        if (const auto own = encoding.find(code); own != encoding.end())
            codes.try_emplace(own->second, code);
        else if (const char* standard = GetStandardEncodingName(code); standard && encoding.empty())
            codes.try_emplace(standard, code);
    }
    // Without this, an encoding that fills its unused codes with ".notdef" would give that glyph a
    // code.
    codes.erase(".notdef");
    return codes;
}
} // namespace

void PrintAfmHeader(OutlineCore& core, const TPSFontInfo& info, bool standardEncoding)
{
    std::string& out = core.afmOut;
    const auto [xMin, yMin, xMax, yMax] = core.fontBBox;

    out += "StartFontMetrics 4.1\n";
    AppendText(out, "FontName ", info.fontName, "\n");
    AppendText(out, "FullName ", info.fullName, "\n");
    AppendText(out, "Notice ", info.notice, "\n");
    AppendText(out, "EncodingScheme ", standardEncoding ? "AdobeStandardEncoding" : "FontSpecific", "\n");
    AppendText(out, "FamilyName ", info.familyName, "\n");
    AppendText(out, "Weight ", info.weight, "\n");
    AppendText(out, "Version ", info.version, "\n");
    AppendText(out, "Characters ", core.glyphList.size(), "\n");
    AppendText(out, "ItalicAngle ", FixedText(core.fontItalicAngle, 1), "\n");
    AppendText(out, "Ascender ", ScaleRounded(core, info.ascender), "\n");
    AppendText(out, "Descender ", ScaleRounded(core, info.descender), "\n");
    AppendText(out, "UnderlineThickness ", ScaleRounded(core, info.underlineThickness), "\n");
    AppendText(out, "UnderlinePosition ", ScaleRounded(core, info.underlinePosition), "\n");
    AppendText(out, "IsFixedPitch ", info.isFixedPitch ? "true" : "false", "\n");
    AppendText(out, "FontBBox ", xMin, " ", yMin, " ", xMax, " ", yMax, "\n");
}

void PrintAfmCharMetrics(OutlineCore& core, const Type1Encoding& encoding)
{
    std::string& out = core.afmOut;
    const auto codes = GetCodesByName(encoding);
    // A font of 600 glyphs gets 512 lines, and the count printed below is that of the lines.
    const auto glyphs = std::span(core.glyphList).first(std::min(core.glyphList.size(), kMaxMetricLines));

    AppendText(out, "StartCharMetrics ", glyphs.size(), "\n");
    for (const TGlyph& glyph : glyphs)
    {
        // The names in `encoding` must already be PostScript names, because `psName` is what is
        // looked up.
        const auto found = codes.find(glyph.psName);
        const int code = found != codes.end() ? found->second : kNotEncoded;
        AppendText(out, "C ", code, " ; WX ", glyph.scaledWidth, " ; N ", glyph.psName, " ; B");
        // The edges are still in source units and are scaled here, whereas `scaledWidth` was
        // scaled when the glyph was prepared.
        for (const int edge : {glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax})
            AppendText(out, " ", ScaleRounded(core, edge));
        out += " ;\n";
    }
    out += "EndCharMetrics\n";
}

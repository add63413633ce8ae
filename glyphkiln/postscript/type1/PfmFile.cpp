#include "corelane/geometry/Rounding.h"
#include "glyphkiln/postscript/type1/MetricsFiles.h"
#include "glyphkiln/support/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
constexpr int kEm = 1000;

constexpr std::size_t kHeaderSize = 117;
constexpr std::size_t kExtensionSize = 30;
constexpr std::size_t kTextMetricsSize = 52;
constexpr std::size_t kCopyrightSize = 60;
constexpr std::string_view kDeviceName = "PostScript";

constexpr std::size_t kTextMetricsOffset = kHeaderSize + kExtensionSize;
constexpr std::size_t kDeviceNameOffset = kTextMetricsOffset + kTextMetricsSize;
constexpr std::size_t kFaceNameOffset = kDeviceNameOffset + kDeviceName.size() + 1;

struct WidthTable
{
    int firstCode = 0;
    int lastCode = 0;
    std::vector<int> widths;
    int average = kEm / 2;
    int maximum = kEm;
};

WidthTable CollectWidths(const OutlineCore& core, const std::map<unsigned char, int>& codeMap)
{
    WidthTable table;
    if (codeMap.size() >= 2)
    {
        table.firstCode = codeMap.begin()->first;
        table.lastCode = codeMap.rbegin()->first;
    }
    for (int code = table.firstCode; code <= table.lastCode; ++code)
    {
        const auto found = codeMap.find(static_cast<unsigned char>(code));
        const TGlyph& glyph = core.glyphList.at(found != codeMap.end() ? found->second : 0);
        table.widths.push_back(static_cast<std::uint16_t>(glyph.scaledWidth));
    }

    const int sum = std::accumulate(table.widths.begin(), table.widths.end(), 0);
    if (sum > 0 && table.lastCode != 0)
        table.average = sum / static_cast<int>(table.widths.size());
    if (sum > 0)
        table.maximum = std::ranges::max(table.widths);
    return table;
}

/// Unlike the other files, this one truncates.
int ToEm(const TPSFontInfo& info, int length)
{
    return length * kEm / info.unitsPerEm;
}

/// A font that leans to the right has a negative angle, which is a large one once it is taken round the circle.
bool IsSlanted(double italicAngle)
{
    const float angle = std::fmod(static_cast<float>(italicAngle), 360.0f);
    return TruncateToInt(angle < 0 ? angle + 360 : angle) > 45;
}

void WriteHeader(ByteWriter& out, const TPSFontInfo& info, const WidthTable& table, std::size_t fileSize)
{
    const std::string copyright = info.notice.substr(0, kCopyrightSize - 1);

    out.U16LE(0x0100); // version
    out.U32LE(fileSize);
    out.Text(copyright);
    out.Zeros(kCopyrightSize - copyright.size());
    out.U16LE(0x0081); // type: a vector font of the device
    out.U16LE(10);     // point size
    out.U16LE(300);    // vertical resolution
    out.U16LE(300);    // horizontal resolution
    out.U16LE(ToEm(info, info.ascender));
    out.U16LE(std::max(ToEm(info, info.ascender - info.descender) - kEm, 0)); // internal leading
    out.U16LE(0);                                                             // external leading
    out.U8(IsSlanted(info.italicAngle));
    out.U8(0);                             // underline
    out.U8(0);                             // strike-out
    out.U16LE(info.forceBold ? 700 : 400); // weight
    out.U8(1);                             // character set
    out.U16LE(0);                          // pixel width
    out.U16LE(kEm);                        // pixel height
    out.U8(0x51);                          // pitch and family
    out.U16LE(table.average);
    out.U16LE(table.maximum);
    out.U8(table.firstCode);
    out.U8(table.lastCode);
    out.U8(info.defaultChar != 0 ? info.defaultChar : info.breakChar);
    out.U8(info.breakChar);
    out.U16LE(0); // width bytes
    out.U32LE(kDeviceNameOffset);
    out.U32LE(kFaceNameOffset);
    out.U32LE(0); // bits pointer
    out.U32LE(0); // bits offset
}

void WriteExtension(ByteWriter& out, std::size_t fontNameOffset, std::size_t widthsOffset)
{
    out.U16LE(kExtensionSize);
    out.U32LE(kTextMetricsOffset);
    out.U32LE(widthsOffset);
    out.U32LE(0); // origin table
    out.U32LE(0); // pair kerning table
    out.U32LE(0); // track kerning table
    out.U32LE(fontNameOffset);
    out.U32LE(0); // reserved
}

void WriteTextMetrics(ByteWriter& out, const TPSFontInfo& info, const PfmTextMetrics& text)
{
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    const int underlineOffset = ToEm(info, -info.underlinePosition);
    const int underlineWidth = ToEm(info, info.underlineThickness);

    out.U16LE(kTextMetricsSize);
    out.U16LE(240); // point size, in twips
    out.U16LE(0);   // orientation
    out.U16LE(kEm); // master height
    out.U16LE(3);   // minimum scale
    out.U16LE(kEm); // maximum scale
    out.U16LE(kEm); // master units
    out.U16LE(text.capHeight);
    out.U16LE(text.xHeight);
    out.U16LE(text.ascent);
    out.U16LE(text.descent);
    out.U16LE(0);    // slant
    out.U16LE(-500); // superscript offset
    out.U16LE(250);  // subscript offset
    out.U16LE(500);  // superscript size
    out.U16LE(500);  // subscript size
    out.U16LE(underlineOffset);
    out.U16LE(underlineWidth);
    out.U16LE(underlineOffset / 2);                          // double underline: upper offset
    out.U16LE(underlineOffset);                              // lower offset
    out.U16LE(word(underlineWidth) / 2);                     // upper width
    out.U16LE(word(underlineWidth) / 2);                     // lower width
    out.U16LE((word(text.ascent) + word(text.descent)) / 2); // strike-out offset
    out.U16LE(underlineWidth);                               // strike-out width
    out.U16LE(0);                                            // kerning pairs
    out.U16LE(0);                                            // kerning tracks
}
} // namespace

Bytes BuildPfm(const OutlineCore& core, const TPSFontInfo& info, const std::map<unsigned char, int>& codeMap,
               const PfmTextMetrics& text)
{
    const WidthTable table = CollectWidths(core, codeMap);
    const std::size_t fontNameOffset = kFaceNameOffset + info.familyName.size() + 1;
    const std::size_t widthsOffset = fontNameOffset + info.fontName.size() + 1;

    ByteWriter out;
    WriteHeader(out, info, table, widthsOffset + 2 * table.widths.size());
    WriteExtension(out, fontNameOffset, widthsOffset);
    WriteTextMetrics(out, info, text);
    for (const std::string_view name : {kDeviceName, {info.familyName}, {info.fontName}})
    {
        out.Text(name);
        out.U8(0);
    }
    for (const int width : table.widths)
        out.U16LE(width);
    return out.Release();
}

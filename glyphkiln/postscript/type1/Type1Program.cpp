#include "glyphkiln/postscript/type1/Type1Program.h"

#include "glyphkiln/postscript/core/AppendText.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace
{
const char* BooleanText(bool value)
{
    return value ? "true" : "false";
}

std::string AngleText(double angle)
{
    return angle == std::trunc(angle) ? std::to_string(static_cast<int>(angle)) : FixedText(angle);
}

void PrintFontInfo(OutlineCore& core, const TPSFontInfo& info)
{
    std::string& out = core.charStringOut;
    out += "/FontInfo 9 dict dup begin\n";
    AppendText(out, "/version (", info.version, ") readonly def\n");
    AppendText(out, "/Notice (", info.notice, ") readonly def\n");
    AppendText(out, "/FullName (", info.fullName, ") readonly def\n");
    AppendText(out, "/FamilyName (", info.familyName, ") readonly def\n");
    AppendText(out, "/Weight (", info.weight, ") readonly def\n");
    AppendText(out, "/ItalicAngle ", AngleText(core.fontItalicAngle), " def\n");
    AppendText(out, "/isFixedPitch ", BooleanText(info.isFixedPitch), " def\n");
    AppendText(out, "/UnderlinePosition ", ScaleRounded(core, info.underlinePosition), " def\n");
    AppendText(out, "/UnderlineThickness ", static_cast<short>(ScaleRounded(core, info.underlineThickness)), " def\n");
    out += "end readonly def\n";
}

void PrintEncoding(std::string& out, const Type1Encoding& encoding)
{
    if (encoding.empty())
    {
        out += "/Encoding StandardEncoding def\n";
        return;
    }

    out += "/Encoding 256 array\n"
           " 0 1 255 { 1 index exch /.notdef put } for\n";
    for (const auto& [code, name] : encoding)
    {
        if (code >= 0 && code < kEncodingSize)
            AppendText(out, "dup ", code, " /", name, " put\n");
    }
    out += "readonly def\n";
}

void PrintArray(std::string& out, const char* key, std::span<const int> values)
{
    AppendText(out, key, " [ ");
    for (const int value : values)
        AppendText(out, value, " ");
    out += "] def\n";
}

void PrintHintValues(OutlineCore& core)
{
    const auto upToZero = [](std::span<const int> widths) {
        return std::span(widths.begin(), std::ranges::find(widths, 0));
    };

    std::string& out = core.charStringOut;
    PrintArray(out, "/BlueValues", core.blueValues);
    PrintArray(out, "/OtherBlues", core.otherBlues);
    if (core.stdHW != 0)
        PrintArray(out, "/StdHW", {&core.stdHW, 1});
    if (core.stdVW != 0)
        PrintArray(out, "/StdVW", {&core.stdVW, 1});
    PrintArray(out, "/StemSnapH", upToZero(core.stemSnapH));
    PrintArray(out, "/StemSnapV", upToZero(core.stemSnapV));
}

void PrintStandardSubrs(OutlineCore& core)
{
    std::size_t count = kStandardSubrCount;
    for (const TGlyph& glyph : core.glyphList)
        count += glyph.nsbs.size();

    AppendText(core.charStringOut, "/Subrs ", count, " array\n");
    core.charStringOut += "dup 0 {\n\t3 0 callothersubr pop pop setcurrentpoint return\n\t} NP\n"
                          "dup 1 {\n\t0 1 callothersubr return\n\t} NP\n"
                          "dup 2 {\n\t0 2 callothersubr return\n\t} NP\n"
                          "dup 3 {\n\treturn\n\t} NP\n"
                          "dup 4 {\n\t1 3 callothersubr pop callsubr return\n\t} NP\n";
}
} // namespace

void PrintFontDictionary(OutlineCore& core, const TPSFontInfo& info, const Type1Encoding& encoding)
{
    std::string& out = core.charStringOut;
    AppendText(out, "%!PS-AdobeFont-1.0: ", info.fontName, " ", info.notice, "\n");
    AppendText(out, "%%CreationDate: ", GetCreationDateText(info), "\n");
    out += "12 dict begin\n";
    PrintFontInfo(core, info);

    const auto [xMin, yMin, xMax, yMax] = core.fontBBox;
    AppendText(out, "/FontName /", info.fontName, " def\n");
    out += "/PaintType 0 def\n"
           "/StrokeWidth 0 def\n"
           "/FontType 1 def\n"
           "/FontMatrix [0.001 0 0 0.001 0 0] def\n";
    AppendText(out, "/FontBBox {", xMin, " ", yMin, " ", xMax, " ", yMax, "} readonly def\n");
    PrintEncoding(out, encoding);
    if (info.uniqueId > 0)
        AppendText(out, "/UniqueID ", info.uniqueId, " def\n");
    out += "currentdict end\n"
           "currentfile eexec\n";
}

void PrintPrivateDictionary(OutlineCore& core, const TPSFontInfo& info)
{
    std::string& out = core.charStringOut;
    out += "dup /Private 16 dict dup begin\n"
           "/RD{string currentfile exch readstring pop}executeonly def\n"
           "/ND{noaccess def}executeonly def\n"
           "/NP{noaccess put}executeonly def\n";
    AppendText(out, "/ForceBold ", BooleanText(info.forceBold), " def\n");
    PrintHintValues(core);
    out += "/MinFeature {16 16} def\n"
           "/password 5839 def\n";
    PrintStandardSubrs(core);
}

void PrintCharStringsStart(OutlineCore& core)
{
    AppendText(core.charStringOut, "ND\n2 index /CharStrings ", core.glyphList.size(), " dict dup begin\n");
}

void PrintProgramEnd(OutlineCore& core)
{
    core.charStringOut += "end\n"
                          "end\n"
                          "readonly put\n"
                          "noaccess put\n"
                          "dup/FontName get exch definefont pop\n"
                          "mark currentfile closefile\n"
                          "cleartomark\n";
}

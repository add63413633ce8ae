/*
 * Prints the fixed parts of a Type 1 font program as PostScript text into `core.charStringOut`.
 * The parts must come in the order font dictionary, Private dictionary, start of the CharStrings,
 * program end, because each leaves dictionaries or arrays open on the PostScript stacks for the
 * next. Further subroutines belong between the second and third, the charstrings between the third
 * and fourth. Hint values come from the font where it has its own and otherwise from the core.
 */
#include "glyphkiln/postscript/type1/Type1Program.h"

#include "glyphkiln/outline/readers/PsText.h"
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
    // A whole angle prints without a fraction, -12.0 as "-12"; others go through `FixedText`.
    return angle == std::trunc(angle) ? std::to_string(static_cast<int>(angle)) : FixedText(angle);
}

void PrintFontInfo(OutlineCore& core, const TPSFontInfo& info)
{
    std::string& out = core.charStringOut;
    // Nine is the exact number of entries below. A Level 1 interpreter does not enlarge a full
    // dictionary, so a further entry needs a higher number.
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

    // The loop first fills all 256 codes with .notdef, so only codes that have a glyph need a line
    // of their own, such as "dup 65 /A put".
    out += "/Encoding 256 array\n"
           " 0 1 255 { 1 index exch /.notdef put } for\n";
    for (const auto& [code, name] : encoding)
    {
        // A put outside the 256-element array would stop the interpreter with a range error, so
        // such codes are left out.
        if (code >= 0 && code < kEncodingSize)
            AppendText(out, "dup ", code, " /", name, " put\n");
    }
    out += "readonly def\n";
}

/// RD, ND, NP, MinFeature, password and Subrs: the entries of the Private dictionary beside the hint values.
constexpr int kOtherPrivateEntries = 6;
// The dictionary gets at least this much room, though the entries printed here can be as few as
// 11.
constexpr int kLeastPrivateDictSize = 16;

/// Prints the hint values of the Private dictionary: the font's own where it has them, else those of the core.
class HintValuePrinter
{
public:
    using Numbers = TPrivateHints::Numbers;

    explicit HintValuePrinter(std::string& out) : m_out(out) {}

    int EntryCount() const { return m_entryCount; }

    // The entry is printed even without numbers, as "[ ]". An own list that is present but empty
    // also counts as the font's value and keeps `made` out.
    void Array(std::string_view key, const std::optional<Numbers>& own, std::span<const int> made)
    {
        BeginEntry(key, " [ ");
        if (own)
        {
            for (const std::string& number : *own)
                AppendText(m_out, number, " ");
        }
        else
        {
            for (const int value : made)
                AppendText(m_out, value, " ");
        }
        m_out += "] def\n";
    }

    /// Nothing when neither the font nor the core has a value.
    void OptionalArray(std::string_view key, const std::optional<Numbers>& own, int made)
    {
        if (own)
            Array(key, own, {});
        else if (made != 0)
            Array(key, own, {&made, 1});
    }

    /// Nothing when the font has no value.
    void Number(std::string_view key, const std::optional<std::string>& own)
    {
        if (own)
            AppendText(BeginEntry(key, " "), *own, " def\n");
    }

    void Boolean(std::string_view key, bool value) { AppendText(BeginEntry(key, " "), BooleanText(value), " def\n"); }

private:
    // Array, number and boolean entries all start here, which keeps the count equal to what is
    // printed; the dictionary size depends on it.
    std::string& BeginEntry(std::string_view key, std::string_view separator)
    {
        ++m_entryCount;
        AppendText(m_out, key, separator);
        return m_out;
    }

    std::string& m_out;
    int m_entryCount = 0;
};

/// Returns the number of entries printed.
int PrintHintValues(const OutlineCore& core, const TPSFontInfo& info, std::string& out)
{
    // The core's stem widths end at the first zero: 70 85 0 0 prints as "70 85", and a leading
    // zero gives an empty array.
    const auto upToZero = [](std::span<const int> widths) {
        return std::span(widths.begin(), std::ranges::find(widths, 0));
    };

    // The font's values are in its own units, which the core's scale turns into those of the program.
    const TPrivateHints own = WrittenHints(info.privateHints, core.outputScale);
    HintValuePrinter print(out);
    print.Boolean("/ForceBold", own.forceBold.value_or(info.forceBold));
    // The core's blue values are passed whole, not cut at a zero as the stem widths are, because 0
    // is an ordinary alignment position, the baseline.
    print.Array("/BlueValues", own.blueValues, core.blueValues);
    print.Array("/OtherBlues", own.otherBlues, core.otherBlues);
    // The core offers no family values to fall back on, so these arrays appear only when the font
    // brings them.
    if (own.familyBlues)
        print.Array("/FamilyBlues", own.familyBlues, {});
    if (own.familyOtherBlues)
        print.Array("/FamilyOtherBlues", own.familyOtherBlues, {});
    print.Number("/BlueScale", own.blueScale);
    print.Number("/BlueShift", own.blueShift);
    print.Number("/BlueFuzz", own.blueFuzz);
    print.OptionalArray("/StdHW", own.stdHW, core.stdHW);
    print.OptionalArray("/StdVW", own.stdVW, core.stdVW);
    print.Array("/StemSnapH", own.stemSnapH, upToZero(core.stemSnapH));
    print.Array("/StemSnapV", own.stemSnapV, upToZero(core.stemSnapV));
    return print.EntryCount();
}

// Opens the Subrs array and fills its first five places. The array stays on the operand stack for
// the subroutines of the glyphs, until the ND from `PrintCharStringsStart` stores it.
void PrintStandardSubrs(OutlineCore& core)
{
    // The array cannot grow, so its size must already include one place for each `nsbs` entry of
    // each glyph: two glyphs with 3 and 1 entries give 5 + 4 = 9.
    std::size_t count = kStandardSubrCount;
    for (const TGlyph& glyph : core.glyphList)
        count += glyph.nsbs.size();

    AppendText(core.charStringOut, "/Subrs ", count, " array\n");
    // Subroutines 0 to 2 end, start and extend a flex. Number 4 replaces hints: it hands a
    // subroutine number to the interpreter and calls the one it gets back, which is the empty
    // number 3 if hint replacement is not supported.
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
    // Twelve places hold the nine entries that can be printed here, then Private and CharStrings,
    // and the FID that definefont adds.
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
    // Zero or a negative number means that the font has no ID, and the entry is left out.
    if (info.uniqueId > 0)
        AppendText(out, "/UniqueID ", info.uniqueId, " def\n");
    // The font dictionary leaves the dictionary stack but stays on the operand stack, where the
    // Private dictionary and the CharStrings are later put into it. What follows eexec is read as
    // encrypted.
    out += "currentdict end\n"
           "currentfile eexec\n";
}

void PrintPrivateDictionary(OutlineCore& core, const TPSFontInfo& info)
{
    // The dictionary's size is printed before its entries, so the hint values are collected apart
    // and counted first. Five of them give 6 + 5 = 11, raised to 16; all twelve give 18.
    std::string hintValues;
    const int entryCount = kOtherPrivateEntries + PrintHintValues(core, info, hintValues);

    std::string& out = core.charStringOut;
    AppendText(out, "dup /Private ", std::max(entryCount, kLeastPrivateDictSize), " dict dup begin\n");
    // RD reads as many raw bytes as the number before it says, ND stores the result under a name,
    // and NP puts it into an array.
    out += "/RD{string currentfile exch readstring pop}executeonly def\n"
           "/ND{noaccess def}executeonly def\n"
           "/NP{noaccess put}executeonly def\n";
    out += hintValues;
    // These braces must come before the Subrs: from there on `Type1Assembler` takes every brace
    // for the start of a charstring.
    out += "/MinFeature {16 16} def\n"
           "/password 5839 def\n";
    PrintStandardSubrs(core);
}

void PrintCharStringsStart(OutlineCore& core)
{
    // ND stores the finished Subrs array. Below the Private dictionary and its name lies the copy
    // of the font dictionary that "2 index" fetches to receive the CharStrings.
    AppendText(core.charStringOut, "ND\n2 index /CharStrings ", core.glyphList.size(), " dict dup begin\n");
}

void PrintProgramEnd(OutlineCore& core)
{
    // Undoes the nesting from the inside out: both dictionaries are closed, CharStrings and then
    // Private are put into the font, and the font is registered under its name. Closing the file
    // ends the encrypted part.
    core.charStringOut += "end\n"
                          "end\n"
                          "readonly put\n"
                          "noaccess put\n"
                          "dup/FontName get exch definefont pop\n"
                          "mark currentfile closefile\n"
                          "cleartomark\n";
}

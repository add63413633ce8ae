/*
 * Translates between the codes, glyph names and Unicode characters of PostScript's
 * StandardEncoding. The printable ASCII codes form a dense table in which the position stands for
 * the code, and the scattered codes above them are listed one by one with their characters. Both
 * functions try the ASCII table first and then search the other from its start. The tables are
 * constant, so the names returned stay valid for the whole run.
 */
#include "glyphkiln/outline/readers/StandardEncoding.h"

#include <algorithm>
#include <iterator>

namespace
{
// Above ASCII the code says nothing about the character, so both are stored: "fi" has code 174 but
// is U+FB01.
struct UpperGlyph
{
    int code;
    const char* name;
    unsigned unicode;
};

// These bounds and the order of the names below belong together: code 65 is entry 65 - 32 = 33,
// "A". A name left out would shift all later ones, which the assertion on the 95 entries catches.
constexpr int kFirstAsciiCode = ' ';
constexpr int kLastAsciiCode = '~';

// clang-format off
constexpr const char* kAsciiNames[] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quoteright", "parenleft",
    "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero", "one", "two", "three", "four",
    "five", "six", "seven", "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question", "at", "A",
    "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
    "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore", "quoteleft", "a", "b", "c", "d",
    "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "braceleft", "bar", "braceright", "asciitilde",
};

// Codes without a glyph, such as 176 or 181, have no entry, and the lookup by code relies on that
// to return null.
constexpr UpperGlyph kUpperGlyphs[] = {
    {161, "exclamdown", 0x00A1}, {162, "cent", 0x00A2}, {163, "sterling", 0x00A3}, {164, "fraction", 0x2215},
    {165, "yen", 0x00A5}, {166, "florin", 0x0192}, {167, "section", 0x00A7}, {168, "currency", 0x00A4},
    {169, "quotesingle", 0x0027}, {170, "quotedblleft", 0x201C}, {171, "guillemotleft", 0x00AB},
    {172, "guilsinglleft", 0x2039}, {173, "guilsinglright", 0x203A}, {174, "fi", 0xFB01}, {175, "fl", 0xFB02},
    {177, "endash", 0x2013}, {178, "dagger", 0x2020}, {179, "daggerdbl", 0x2021}, {180, "periodcentered", 0x00B7},
    {182, "paragraph", 0x00B6}, {183, "bullet", 0x2022}, {184, "quotesinglbase", 0x201A}, {185, "quotedblbase", 0x201E},
    {186, "quotedblright", 0x201D}, {187, "guillemotright", 0x00BB}, {188, "ellipsis", 0x2026},
    {189, "perthousand", 0x2030}, {191, "questiondown", 0x00BF}, {193, "grave", 0x0060}, {194, "acute", 0x00B4},
    {195, "circumflex", 0x02C6}, {196, "tilde", 0x02DC}, {197, "macron", 0x00AF}, {198, "breve", 0x02D8},
    {199, "dotaccent", 0x02D9}, {200, "dieresis", 0x00A8}, {202, "ring", 0x02DA}, {203, "cedilla", 0x00B8},
    {205, "hungarumlaut", 0x02DD}, {206, "ogonek", 0x02DB}, {207, "caron", 0x02C7}, {208, "emdash", 0x2014},
    {225, "AE", 0x00C6}, {227, "ordfeminine", 0x00AA}, {232, "Lslash", 0x0141}, {233, "Oslash", 0x00D8},
    {234, "OE", 0x0152}, {235, "ordmasculine", 0x00BA}, {241, "ae", 0x00E6}, {245, "dotlessi", 0x0131},
    {248, "lslash", 0x0142}, {249, "oslash", 0x00F8}, {250, "oe", 0x0153}, {251, "germandbls", 0x00DF},
};
// clang-format on

static_assert(std::size(kAsciiNames) == kLastAsciiCode - kFirstAsciiCode + 1);
} // namespace

const char* GetStandardEncodingName(int code)
{
    if (code >= kFirstAsciiCode && code <= kLastAsciiCode)
        return kAsciiNames[code - kFirstAsciiCode];
    // Negative codes and those above 255 get here too, and match nothing.
    const UpperGlyph* glyph = std::ranges::find(kUpperGlyphs, code, &UpperGlyph::code);
    return glyph == std::end(kUpperGlyphs) ? nullptr : glyph->name;
}

unsigned GetStandardGlyphUnicode(std::string_view name)
{
    // Compares the characters, not the pointers, and case counts: "A" gives 65, "a" gives 97.
    // Since the result is the code, "quoteright" gives 39, the same character that "quotesingle"
    // gets from the second table.
    if (const auto* ascii = std::ranges::find(kAsciiNames, name); ascii != std::end(kAsciiNames))
        return static_cast<unsigned>(kFirstAsciiCode + (ascii - kAsciiNames));
    const UpperGlyph* glyph = std::ranges::find(kUpperGlyphs, name, &UpperGlyph::name);
    return glyph == std::end(kUpperGlyphs) ? 0 : glyph->unicode;
}

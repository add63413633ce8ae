// Fonts of five glyphs: ".notdef", the blank, "A" of lines, "B" of curves with a counter, and "C" made of other pieces.

#include "tests/glyphkiln/damaged/Samples.h"
#include "tests/support/SfntBuilder.h"

#include <sstream>

namespace
{

// The glyph count must agree with the tables that list glyphs one by one: `hmtx`, `post`, `loca`
// and the charstrings.
constexpr int kGlyphCount = 5;

std::string Bytes8(std::initializer_list<int> values)
{
    return {values.begin(), values.end()};
}

std::string Charmaps()
{
    const std::string ends = Words({' ', 'C', 0xFFFF});
    const std::string starts = Words({' ', 'A', 0xFFFF});
    // A delta is added to the character code modulo 65536: the blank becomes glyph 1, "A" to "C"
    // become 2 to 4, and the closing 0xFFFF becomes 0.
    const std::string deltas = Words({1 - ' ', 2 - 'A', 1});
    const std::string offsets = Words({0, 0, 0});
    const std::string segments = Words({4, 40, 0, 6, 4, 1, 2}) + ends + Words({0}) + starts + deltas + offsets;
    // Format 12 holds 32-bit values, written here as pairs of words with the high one first.
    const std::string groups = Words({12, 0, 0, 40, 0, 0, 0, 2, 0, ' ', 0, ' ', 0, 1, 0, 'A', 0, 'C', 0, 2});
    // The two maps lie at 20, behind this header, and at 60, as the first one is 40 bytes long.
    return Words({0, 2, 3, 1, 0, 20, 3, 10, 0, 60}) + segments + groups;
}

/// All that does not depend on the kind of outlines.
SfntBuilder CommonTables(int unitsPerEm)
{
    SfntBuilder font;
    // In `head` the last word but one is 0, which means that `loca` holds halved offsets. In
    // `kern` "A" and "B" move 40 closer and "B" and "C" 25 apart. In `post` name 258 is the first
    // beyond the standard ones, so "C.alt" follows as a string with its length.
    font.tables = {
        {"head", Words({1, 0, 1, 0x4000, 0, 0, 0x5F0F, 0x3CF5, 3, unitsPerEm}) + std::string(16, '\0') +
                     Words({0, -50, 900, 900, 0, 8, 2, 0, 0})},
        {"hhea", Words({1, 0, 900, -200, 50, 1000, 0, 0, 900, 1, 0, 0, 0, 0, 0, 0, 0, kGlyphCount})},
        {"hmtx", Words({500, 50, 300, 0, 600, 50, 700, 50, 1000, 50})},
        {"cmap", Charmaps()},
        {"kern", Words({0, 1, 0, 26, 1, 2, 12, 1, 0, 2, 3, -40, 3, 4, 25})},
        {"name", NameTable({{1, 0, 0, 4, "Sample Bold"},
                            {3, 1, 0x409, 0, Utf16BE(L"By (hand)")},
                            {3, 1, 0x409, 1, Utf16BE(L"Sample")},
                            {3, 1, 0x409, 2, Utf16BE(L"Bold")},
                            {3, 1, 0x409, 5, Utf16BE(L"1.25")},
                            {3, 1, 0x409, 6, Utf16BE(L"Sample-Bold")},
                            {3, 1, 0x411, 4, Utf16BE(L"\x898B\x672C")}})},
        {"OS/2", Words({2, 600, 700, 5, 0}) + std::string(52, '\1') +
                     Words({0x20, ' ', 'C', 800, -200, 50, 900, 200, 0, 1, 0, 0, 500, 700, 0, ' ', 2})},
        {"post", Words({2, 0, -12, 0x8000, -100, 50}) + std::string(20, '\0') +
                     Words({kGlyphCount, 0, 3, 36, 37, 258}) + "\5C.alt"},
    };
    return font;
}

// Runs before `Build`, so the file is laid out around the damaged tables.
void DamageTables(Damage& damage, SfntBuilder& font)
{
    for (auto& [tag, table] : font.tables)
        table = damage.Binary(table);
}

SfntBuilder TrueTypeTables(Damage& damage)
{
    // The first point is rounded to the grid, and a function is called.
    const std::string instructions = Bytes8({0xB0, 0, 0x2F, 0xB0, 0, 0x2B});
    // The coordinates are steps from point to point: 50,0, then 300,700, then 550,0.
    const std::string triangle = Words({1, 50, 0, 550, 700, 2, std::ssize(instructions)}) + instructions +
                                 Bytes8({1, 1, 1}) + Words({50, 250, 250, 0, 700, -700});
    // The counter has only off-curve points, so a reader must put the points on the curve halfway
    // between them, such as 350,150.
    const std::string ring = Words({2, 50, -50, 650, 700, 5, 9, 0}) + Bytes8({1, 0, 0, 1, 0, 0, 0, 0, 0, 0}) +
                             Words({350, -300, 0, 300, 300, 0, -400, 200, 0, -200}) +
                             Words({-50, 0, 750, 0, 0, -750, 200, 0, 300, 0});
    // "A" as it is, then "B" at half its size (0x2000 is 0.5 in 2.14 fixed point), moved by
    // 550,100.
    const std::string composite = Words({-1, 50, -50, 900, 900, 0x23, 2, 0, 0, 0x0B, 3, 550, 100, 0x2000});

    SfntBuilder font = CommonTables(1024);
    std::string& glyf = font.tables["glyf"];
    std::string& loca = font.tables["loca"] = Words({0});
    for (const std::string& glyph : {triangle, std::string(), triangle, ring, composite})
    {
        glyf += damage.Binary(glyph);
        // `loca` stores half of each offset, so a glyph must end at an even one. The offsets
        // follow the damaged lengths; the blank adds nothing and so has equal ones.
        glyf.append(glyf.size() % 2, '\0');
        loca += Words({std::ssize(glyf) / 2});
    }
    // The ring has the most points, 10 in 2 contours; the composite has 13 in 3, the triangle
    // included.
    font.tables["maxp"] = Words({1, 0, kGlyphCount, 10, 2, 13, 3, 2, 4, 4, 1, 0, 16, 16, 2, 1});
    // Defines function 0, the one that the triangle calls.
    font.tables["fpgm"] = Bytes8({0xB0, 0, 0x2C, 0x31, 0x2D});
    font.tables["cvt "] = Words({700, 80});
    DamageTables(damage, font);
    return font;
}

std::string CffIndex(const std::vector<std::string>& items)
{
    // Offsets count from 1: a single item of 11 bytes has the offsets 1 and 12. An index without
    // items would be the count alone, so this is only for lists that have some.
    std::string offsets = Words({1});
    std::string data;
    for (const std::string& item : items)
    {
        data += item;
        offsets += Words({1 + std::ssize(data)});
    }
    return Words({std::ssize(items)}) + '\2' + offsets + data;
}

/// A dictionary or a charstring: numbers, and operator bytes with "#" before them.
std::string CffCode(const std::string& program)
{
    std::string code;
    std::istringstream words(program);
    // Every number takes three bytes whatever its value, so the length of a program does not
    // depend on the offsets in it. It must fit into 16 bits.
    for (std::string word; words >> word;)
        code += word[0] == '#' ? Bytes8({std::stoi(word.substr(1))}) : '\x1C' + Words({std::stoi(word)});
    return code;
}

std::string CffTable(Damage& damage)
{
    // The last glyph calls the subroutine twice; -107 is number 0, as the bias of a short list is
    // 107.
    std::vector<std::string> glyphs;
    for (const char* program :
         {"50 0 #21 400 700 -400 #6 #14", "#14", "0 80 #1 50 80 #3 50 0 #21 500 0 -250 700 #5 #14",
          "350 -50 #21 160 140 170 200 210 -140 170 -160 #31 -160 0 -140 -170 0 -210 #8 #14",
          "50 100 #21 -107 #10 300 #4 -107 #10 #14"})
        glyphs.push_back(damage.Code(CffCode(program)));
    const std::string charStrings = CffIndex(glyphs);
    const std::string subroutines = CffIndex({damage.Code(CffCode("300 0 50 50 0 50 #8 -350 #6 #11"))});
    const std::string charset = '\0' + Words({1, 34, 35, 36});

    // The dictionaries keep their lengths, so that the offsets in them hold.
    const auto dictionary = [&](const std::string& program) {
        std::string code = damage.Code(CffCode(program));
        code.resize(CffCode(program).size());
        return code;
    };
    // The 25 is where the subroutines start, counted from the dictionary: seven numbers of three
    // bytes and four operators, so right behind it.
    const std::string privateDict = dictionary("-12 12 688 12 #6 80 #10 600 #20 25 #19");
    const auto topDict = [&](std::size_t start) {
        using std::to_string;
        // 391 is the first string of the font's own, after the 391 standard ones: "Sample Bold".
        return "391 #2 0 -50 900 900 #5 " + to_string(start) + " #15 " + to_string(start + charset.size()) + " #17 " +
               to_string(privateDict.size()) + ' ' + to_string(start + charset.size() + charStrings.size()) + " #18";
    };
    const auto front = [](const std::string& top) {
        return Bytes8({1, 0, 4, 2}) + CffIndex({"Sample-Bold"}) + CffIndex({top}) + CffIndex({"Sample Bold"}) +
               Words({0});
    };
    // Measured with zeros for the offsets, which gives the same length as the real ones.
    const std::size_t start = front(CffCode(topDict(0))).size();
    return front(dictionary(topDict(start))) + charset + charStrings + privateDict + subroutines;
}

} // namespace

std::string sample::TrueType(Damage& damage)
{
    return damage.Binary(TrueTypeTables(damage).Build());
}

std::string sample::OpenType(Damage& damage)
{
    SfntBuilder font = CommonTables(1000);
    font.version = "OTTO";
    font.tables["maxp"] = Words({0, 0x5000, kGlyphCount});
    font.tables["CFF "] = CffTable(damage);
    DamageTables(damage, font);
    return damage.Binary(font.Build());
}

std::string sample::Collection(Damage& damage)
{
    // Four bytes each for the tag, the version, the count and two offsets. Both fonts of the
    // collection are the one face behind the header.
    constexpr int kHeaderSize = 20;
    static const std::string face = [] {
        Damage none;
        // Offsets of tables count from the start of the file, so the face has to know how far the
        // header pushes it.
        return TrueTypeTables(none).Build(kHeaderSize);
    }();
    const std::string header = damage.Binary("ttcf" + Long(0x10000) + Long(2) + Long(kHeaderSize) + Long(kHeaderSize));
    return damage.Binary(header + face);
}

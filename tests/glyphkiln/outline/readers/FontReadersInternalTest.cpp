/*
 * Feeds the Type 1, CID and CMap readers with fonts made by hand, sound and damaged, and checks
 * what they keep. ReadHeader and HintsOf wrap a fragment in just enough font for the reader to
 * accept it, so a test can show only the entries it is about. Entries that a reader does not take
 * are either listed by line or left out, and no result may reach outside the bytes given.
 */
#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/CIDFontReader.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/outline/readers/Type1Reader.h"
#include "tests/support/HandMadeFonts.h"
#include "tests/support/Texts.h"

#include <gtest/gtest.h>

namespace
{
using Encoding = std::map<int, std::string>;

TType1Header ReadHeader(const std::string& text)
{
    // The eexec line ends the readable part, so the fragment is read as a complete header with
    // nothing encrypted after it.
    return ReadType1Program(AsBytes(text + "\ncurrentfile eexec\n")).header;
}

TPrivateHints HintsOf(const std::string& privateText)
{
    // Starts from empty hints, so a field that is set afterwards can only come from the text.
    TPrivateHints hints;
    ReadPrivateHints("dup /Private 8 dict dup begin\n" + privateText, hints);
    return hints;
}

TEST(Type1Reader, ReadsEveryLayoutAlike)
{
    HandMadeType1 font = SampleType1Font();
    // Differs from the usual 4, so a reader that ignored the font's own value would decode the
    // char strings wrongly.
    font.lenIV = 2;
    // The numbers have gaps and are out of order, so subroutines must be kept by number and not by
    // position.
    font.subroutines = {{7, "1 2 hstem return"}, {3, "return"}};
    HandMadeType1 terse = font;
    terse.readCommand = "-|";

    // The same font in segments, in segments of 7, in hexadecimal, as plain binary, and with
    // another name for the command that reads bytes.
    for (const std::string& file : {font.Pfb(), font.Pfb(7), font.Pfa(), font.Binary(), terse.Pfb()})
    {
        const auto [header, privatePart] = ReadType1Program(AsBytes(file));
        EXPECT_EQ(header.creationDate.View(), "Mon Jan 05 2004");
        EXPECT_EQ(header.vmUsage.View(), "100 200");
        EXPECT_EQ(privatePart.lenIV, 2);
        EXPECT_EQ(privatePart.otherSubrs.View(), "[{} {} {} {[1] pop pop 3}]");
        // An empty array is not the same as a missing one: the font has BlueValues without
        // numbers, so the field is set but empty.
        EXPECT_EQ(privatePart.hints, TPrivateHints{.blueValues = TPrivateHints::Numbers()});
        ASSERT_EQ(privatePart.subroutines.size(), 2u);
        EXPECT_EQ(AsText(privatePart.subroutines.at(7)), MakeCharString("1 2 hstem return", 2));
        ASSERT_EQ(privatePart.charStrings.size(), font.glyphs.size());
        for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        {
            // Glyphs keep the order they have in the font.
            EXPECT_EQ(privatePart.charStrings[i].name, font.glyphs[i].first);
            EXPECT_EQ(AsText(privatePart.charStrings[i].bytes), MakeCharString(font.glyphs[i].second, 2));
        }
    }
}

TEST(Type1Reader, ReadsAValueOverLinesAndSkipsComments)
{
    const TType1Header header = ReadHeader("%%Title: x\r/FULLNAME\r\n(A def B) readonly\tdef\r"
                                           "/Weight (Light) def\n%% /Weight (Commented) def\n"
                                           "/Encoding /StandardEncoding def\n/Notice (two\nlines) def");
    EXPECT_EQ(header.fullName.View(), "A def B");
    EXPECT_EQ(header.weight.View(), "Light");
    EXPECT_EQ(header.encodingName.View(), "");
    EXPECT_EQ(header.notice.View(), "two\nlines");
    EXPECT_EQ(header.unkept, std::vector<std::string>{"line 6: /Encoding /StandardEncoding"});
}

TEST(Type1Reader, ReadsAnEncodingArrayHoweverItIsLaidOut)
{
    // Neither spaces nor line ends can be relied on: 32/space has no gap, 8#101 is 65 in octal,
    // and the glyph names updup and def contain keywords. The entry without a name is reported,
    // and the one after the closing def is no part of the array.
    const TType1Header header = ReadHeader("/Encoding 256 array 0 1 255 {1 index exch /.notdef put} for\n"
                                           "dup 32/space put\ndup 8#101 /A put\ndup 66 /updup put dup 67\t/def\tput\n"
                                           "dup 68 put\nreadonly def\ndup 69 /E put\n/UniqueID 7 def");
    EXPECT_EQ(header.encoding, (Encoding{{32, "space"}, {65, "A"}, {66, "updup"}, {67, "def"}}));
    EXPECT_EQ(header.uniqueID, 7);
    EXPECT_EQ(header.unkept, std::vector<std::string>{"line 5: /Encoding dup 68 put"});
}

// Where a value is not what its key takes, the field keeps what it had, and the entry is named by its line.
TEST(Type1Reader, ListsTheEntriesThatItDoesNotTake)
{
    // Each entry has the wrong type, an expression instead of a plain number, or a code outside 0
    // to 255. The good entries between them must still arrive, with 16#45 read as 69.
    const TType1Header header = ReadHeader("/FontName /Good def /FontName (Bad) def\n/ItalicAngle\n-10 2 div def\n"
                                           "/isFixedPitch 1 def /UniqueID 7.5 def /Weight {(Bold)} def\n"
                                           "/Encoding 256 array\ndup 256 /A put dup -1 /B put\ndup 67 (C) put "
                                           "dup 68 /D put dup 16#45 /E put\ndup 70 /F\nreadonly def\n"
                                           "/Encoding ISOLatin1Encoding def");
    EXPECT_EQ(header.fontName.View(), "Good");
    EXPECT_EQ(header.italicAngle, 0);
    EXPECT_EQ(header.encoding, (Encoding{{68, "D"}, {69, "E"}}));
    EXPECT_EQ(header.unkept, (std::vector<std::string>{
                                 "line 1: /FontName (Bad)", "line 2: /ItalicAngle -10", "line 4: /isFixedPitch 1",
                                 "line 4: /UniqueID 7.5", "line 4: /Weight ", "line 6: /Encoding dup 256",
                                 "line 6: /Encoding dup -1", "line 7: /Encoding dup 67 (",
                                 "line 8: /Encoding dup 70 /F readonly", "line 10: /Encoding ISOLatin1Encoding"}));
}

TEST(Type1Reader, ReadsALineLongerThanTheScannersBuffer)
{
    // The value is far longer than usual lines, and it must come back whole, not cut at a buffer's
    // end.
    const std::string notice(300000, 'x');
    EXPECT_EQ(ReadHeader("/Notice (" + notice + ") def").notice.View(), notice);
}

// Without a guard this takes minutes.
TEST(Scanners, ALongLineOfKeywordsIsReadQuicklyAndHidesNoOtherLine)
{
    // Repeats the keywords up to at least 200000 characters on a single line. None of them
    // completes an entry, so a scanner that searched the rest of the line again for each one would
    // need quadratic time.
    const auto line = [](const std::string& keywords) {
        std::string text;
        while (text.size() < 200000)
            text += keywords;
        return text + "\n";
    };
    EXPECT_EQ(ReadHeader(line("/Notice x ") + "/Encoding 256 array\n" + line("dup ") + "dup 1 /A put").encoding,
              (Encoding{{1, "A"}}));

    const std::string font = line("(Binary) /XUID [") + "/FontInfo\n" + line("end ") + "end def\n" + SampleCIDFont();
    EXPECT_EQ(ReadCIDFontProgram(AsBytes(font)).charStrings.size(), 5u);

    std::string cmap = line("/XUID ") + SampleCMap() + line("CMapName");
    // Without the final line end, the long line runs up to the very end of the text.
    cmap.pop_back();
    BCMapLoader loader;
    loader.Parse(cmap.c_str(), nullptr);
    EXPECT_EQ(loader.codeRanges.size(), 2u);
}

TEST(Type1Reader, ACutFontYieldsOnlyTheStartsOfItsCharStrings)
{
    const HandMadeType1 font = SampleType1Font();
    for (const std::string& file : {font.Pfb(40), font.Binary()})
    {
        // Tries every possible cut, so it falls within segment headers, names, lengths and
        // encrypted bytes alike.
        for (std::size_t length = 0; length < file.size(); ++length)
        {
            const auto charStrings = ReadType1Program(AsBytes(file).first(length)).privatePart.charStrings;
            ASSERT_LE(charStrings.size(), font.glyphs.size());
            // A char string may come out shortened or empty, but what there is must match the
            // original from its first byte. Names are not compared.
            for (std::size_t i = 0; i < charStrings.size(); ++i)
                ASSERT_TRUE(MakeCharString(font.glyphs[i].second).starts_with(AsText(charStrings[i].bytes))) << length;
        }
    }
}

// The second text drops each entry for a reason of its own: .5x is no number, True is not the word
// true, /StdHWx is another key, and the arrays hold brackets or braces that do not belong. What
// follows /Subrs is out of reach. ND, |- and noaccess def end an entry as well as def does.
TEST(Type1Reader, TakesOnlyNumbersForHintValues)
{
    using Numbers = TPrivateHints::Numbers;

    // Where a font offers more stem widths to the interpreters that take them, the others end with the last array.
    EXPECT_EQ(HintsOf("/StemSnapH [43 46 53 57] \n systemdict /internaldict known\n"
                      " {1183615869 systemdict /internaldict get exec\n"
                      " /StemSnapLength 2 copy known { get 12 lt } { pop pop true } ifelse }\n"
                      " { true } ifelse { pop [78 81] } if def\n/StdHW [81] readonly def\n"),
              (TPrivateHints{.stdHW = Numbers{"81"}, .stemSnapH = Numbers{"78", "81"}}));

    // Comments, strings and procedures hide keys, the first definition counts, and the dictionary ends at its Subrs.
    EXPECT_EQ(
        HintsOf("% /BlueScale 1 def\n/BlueFuzz 0 noaccess def (/BlueShift 2 def) pop\n/OtherBlues[-250 -240]ND\n"
                "/StdHWx [5] def\n/OtherSubrs [ { /StdHW [6] def } ] def\n/StdVW [ 90 ] |-\n/StdVW [ 91 ] def\n"
                "/BlueScale .5x def\n/ForceBold True def\n/FamilyBlues [ 1 2 ) ] def\n/StemSnapV [ 1 { 2 } ] def\n"
                "/FamilyOtherBlues [ 1 2 }\n/Subrs 2 array\n/StemSnapH [ 80 ] def\n"),
        (TPrivateHints{.otherBlues = Numbers{"-250", "-240"}, .blueFuzz = "0", .stdVW = Numbers{"90"}}));
    // The last array has no def after it, so it is not taken, while the two entries before it are.
    EXPECT_EQ(HintsOf("/BlueShift 7 def\n/ForceBold false ND\n/BlueValues [ 1 2 ]"),
              (TPrivateHints{.blueShift = "7", .forceBold = false}));
}

// An interpreter refuses the whole font for one of these, so they are taken as if they were not numbers.
TEST(Type1Reader, TakesOnlyTheHintValuesThatTheFormatAllows)
{
    using Numbers = TPrivateHints::Numbers;
    // Gives 0, 10, 20 and so on, so a list that was cut or shifted would differ from the expected
    // one.
    const auto numbers = [](int count) {
        Numbers list;
        for (int i = 0; i < count; ++i)
            list.push_back(std::to_string(10 * i));
        return list;
    };
    const auto array = [](const Numbers& list) {
        std::string text = "[";
        for (const std::string& number : list)
            text += " " + number;
        return text + " ]";
    };
    const struct
    {
        std::string key;
        // A pointer to the member lets one loop set and read any of the eight fields.
        std::optional<Numbers> TPrivateHints::*entry;
        // Blue zones come in pairs of edges, so only even counts pass, up to 14 or, for the two
        // lists of other zones, 10. A standard width is exactly one number, and a stem snap list
        // holds at most 12. In both lists the last count is the greatest, which the mixed case
        // below relies on.
        std::vector<int> allowedCounts;
        std::vector<int> forbiddenCounts;
    } arrays[] = {
        {"BlueValues", &TPrivateHints::blueValues, {0, 2, 14}, {1, 13, 15, 16}},
        {"FamilyBlues", &TPrivateHints::familyBlues, {0, 14}, {3, 16}},
        {"OtherBlues", &TPrivateHints::otherBlues, {0, 2, 10}, {1, 9, 12}},
        {"FamilyOtherBlues", &TPrivateHints::familyOtherBlues, {10}, {11, 12}},
        {"StdHW", &TPrivateHints::stdHW, {1}, {0, 2}},
        {"StdVW", &TPrivateHints::stdVW, {1}, {0, 2}},
        {"StemSnapH", &TPrivateHints::stemSnapH, {0, 1, 12}, {13}},
        {"StemSnapV", &TPrivateHints::stemSnapV, {0, 7, 12}, {13}},
    };
    for (const auto& [key, entry, allowedCounts, forbiddenCounts] : arrays)
    {
        for (const int count : allowedCounts)
        {
            TPrivateHints expected;
            expected.*entry = numbers(count);
            EXPECT_EQ(HintsOf("/" + key + " " + array(numbers(count)) + " def\n"), expected) << key << count;
        }
        // A wrong count leaves the field unset; the array is not cut down to what would be
        // allowed.
        for (const int count : forbiddenCounts)
            EXPECT_EQ(HintsOf("/" + key + " " + array(numbers(count)) + " def\n"), TPrivateHints{}) << key;

        // As a font offers a shorter array to the interpreters that cannot take a longer one.
        const std::string mixed = "/" + key + " " + array(numbers(forbiddenCounts.back())) + " { pop " +
                                  array(numbers(allowedCounts.back())) + " } exec def\n";
        // The array that is too long must not block the shorter one that follows it for the same
        // key.
        EXPECT_EQ(HintsOf(mixed).*entry, numbers(allowedCounts.back())) << key;
    }

    // The greatest 32-bit real is 3.40282347e38; interpreters read what is too small for one as zero.
    const struct
    {
        std::string number;
        bool allowed;
    } reals[] = {
        {"3.4028234e38", true},
        {"-3.4028234e38", true},
        {"340282346638528859811704183484516925440", true},
        {"1e-40", true},
        {"1e-50", true},
        {"-0.0000001e-999", true},
        {"1e99999999999999", false},
        {"1e-99999999999999", true},
        {"2147483648", true},
        {"3.4028235e38", false},
        {"-3.5e38", false},
        {"1e39", false},
        {"1e999", false},
        {"-1e999", false},
        {"340282360000000000000000000000000000000", false},
        {"0.0001e43", false},
        {"00000.0001e42", true},
        {"12345678901234567890e19", true},
        // Interpreters refuse a number of more characters, whatever its value.
        {"0.0396" + std::string(kMaxPsNumberLength - 6, '0'), true},
        {"0.0396" + std::string(kMaxPsNumberLength - 5, '0'), false},
        {"0.039625" + std::string(70000, '0'), false},
    };
    for (const auto& [number, allowed] : reals)
    {
        TPrivateHints expected;
        if (allowed)
        {
            // Numbers are kept as the text that the font has, so nothing is rounded or written in
            // another form.
            expected.blueScale = number;
            expected.stdHW = Numbers{number};
        }
        // Each number is tried alone and inside an array, since both ways must apply the same
        // rule.
        EXPECT_EQ(HintsOf(std::string("/BlueScale ") + number + " def\n/StdHW [" + number + "] def\n"), expected)
            << number.substr(0, 40);
    }

    // A blue shift or fuzz moves a zone's edges outward.
    EXPECT_EQ(HintsOf("/BlueShift -1 def\n/BlueFuzz -0.5 def\n/BlueScale -1 def\n"), TPrivateHints{.blueScale = "-1"});
    // Minus zero is not below zero, so it passes and keeps its sign.
    EXPECT_EQ(HintsOf("/BlueShift 0 def\n/BlueFuzz -0 def\n"), (TPrivateHints{.blueShift = "0", .blueFuzz = "-0"}));

    // The writer drops such values too, wherever they come from.
    TPrivateHints given{.blueValues = numbers(16),
                        .otherBlues = numbers(3),
                        .blueScale = "1e39",
                        .stdVW = Numbers{"90", "91"},
                        .stemSnapH = Numbers{"1e999"},
                        .stemSnapV = numbers(12)};
    // Works in place and clears whole fields: 16 zone values are too many, 3 are odd, 1e39 and
    // 1e999 are too great, and two standard widths are one too many. Only the 12 stem widths
    // remain.
    DropUnsoundHints(given);
    EXPECT_EQ(given, TPrivateHints{.stemSnapV = numbers(12)});
}

TEST(CIDFontReader, CutsAnOverlongOtherSubrs)
{
    // The replacement makes the entry 70000 characters long, well over the 65534 that are kept.
    const std::string font = Replaced(SampleCIDFont(), "\n[ {} {}", "[" + std::string(70000, 'x'));
    const TCIDFontProgram program = ReadCIDFontProgram(AsBytes(font));
    EXPECT_EQ(program.subFonts.at(1)->OtherSubrs.View(), std::string(65534, 'x'));
    // Only the stored text is cut. The reader still goes on past the entry and finds the
    // subroutines after it.
    EXPECT_EQ(program.subFonts.at(1)->subroutines.size(), 3u);
}

TEST(CIDFontReader, NothingLiesOutsideADamagedFont)
{
    const std::string sound = SampleCIDFont();
    // Each replacement spoils one number that the reader uses to find or count data: too great,
    // zero where a width is needed, or negative.
    std::vector<std::string> damaged = {Replaced(sound, "/CIDCount 5", "/CIDCount 99999999999"),
                                        Replaced(sound, "/CIDMapOffset 12", "/CIDMapOffset 2147483647"),
                                        Replaced(sound, "/GDBytes  2", "/GDBytes 0"),
                                        Replaced(sound, "/FDBytes 1", "/FDBytes 2000000000"),
                                        Replaced(sound, "/SubrMapOffset 0", "/SubrMapOffset -4"),
                                        Replaced(sound, "/SDBytes 2", "/SDBytes -1"),
                                        Replaced(sound, "/SubrCount 1", "/SubrCount 2147483647")};
    // From here on the font is also cut at every length, so tables and char strings end in the
    // middle.
    for (std::size_t length = sound.find("%%BeginData"); length < sound.size(); ++length)
        damaged.push_back(sound.substr(0, length));

    for (const std::string& text : damaged)
    {
        const ByteSpan font = AsBytes(text);
        const TCIDFontProgram program = ReadCIDFontProgram(font);
        // Char strings and subroutines are put in one list, as the same bounds hold for both. The
        // records point into the damaged text, which outlives them here.
        std::vector<TCIDCharString> records = program.charStrings;
        for (const TOlSubFont* subFont : program.subFonts)
        {
            for (const TCIDCharString* subroutine : subFont->subroutines)
                records.push_back(*subroutine);
        }

        // A count of two thousand million in the font must not produce as many records; there have
        // to be fewer than the font has bytes.
        ASSERT_LT(records.size(), font.size());
        for (const TCIDCharString& record : records)
        {
            // The length is compared with the bytes left after data. Adding it to the pointer
            // instead could go past the end and make the check itself meaningless. An empty record
            // may point anywhere.
            ASSERT_TRUE(record.length == 0 || (record.length > 0 && record.data >= font.data() &&
                                               record.length <= font.data() + font.size() - record.data));
        }
    }
}
} // namespace

/*
 * Checks the lowest layer of Type 1 fonts: the cipher, the byte forms of numbers and commands, and
 * the stem hints gathered by running a char string. Hints encodes a program and its subroutines
 * from text, runs the extraction once in its constructor and keeps the stems as pairs of edges.
 * Several programs are built to lead a careless interpreter into wrong stems, overflow or endless
 * calls.
 */
#include "glyphkiln/outline/readers/CharStringCode.h"
#include "glyphkiln/outline/readers/CharStringHints.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "tests/support/HandMadeFonts.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace
{
using Stems = std::vector<TDoubleInt>;

TEST(Type1Cipher, GivesTheWellKnownStartsOfBothStreams)
{
    // Encrypting zero bytes shows the key stream itself. The second line encrypts an empty char
    // string, so only its four leading bytes appear.
    EXPECT_EQ(Type1Cipher::Eexec().Encrypt(Bytes(4)), (Bytes{0xD9, 0xD6, 0x6F, 0x63}));
    EXPECT_EQ(EncryptCharString({}, 4), (Bytes{0x10, 0xBF, 0x31, 0x70}));

    const std::string plain = MakeCharString("0 500 hsbw endchar", -1);
    // A lenIV of -1 means that the char string is not encrypted at all, while 0 encrypts it
    // without leading bytes.
    for (const int lenIV : {-1, 0, 1, 4})
    {
        const std::string stored = MakeCharString("0 500 hsbw endchar", lenIV);
        EXPECT_EQ(AsText(EncryptCharString(AsBytes(plain), lenIV)), stored);
        EXPECT_EQ(AsText(DecryptCharString(AsBytes(stored), lenIV)), plain);
    }
}

TEST(CharStringCode, NumbersAtTheLimitsOfEachForm)
{
    // One byte v stands for v - 139, so 246 is 107. From 247 a second byte follows: 250, 255 is 3
    // * 256 + 255 + 108 = 1131, and 251 to 254 mirror this for negative numbers. Whatever lies
    // beyond takes 255 and four bytes, highest first: 4 * 256 + 108 = 1132.
    const std::pair<int, Bytes> cases[] = {{-107, {32}},
                                           {107, {246}},
                                           {108, {247, 0}},
                                           {1131, {250, 255}},
                                           {-108, {251, 0}},
                                           {-1131, {254, 255}},
                                           {1132, {255, 0, 0, 4, 108}},
                                           {-1132, {255, 255, 255, 251, 148}},
                                           {INT_MIN, {255, 128, 0, 0, 0}}};
    for (const auto& [number, bytes] : cases)
    {
        Bytes written;
        AppendCharStringNumber(written, number);
        EXPECT_EQ(written, bytes);

        ByteSpan whole = bytes;
        EXPECT_EQ(TakeCharStringToken(whole).value().number, number);
        EXPECT_TRUE(whole.empty());

        // A number without its last byte gives no token instead of a wrong value.
        ByteSpan cut = ByteSpan(bytes).first(bytes.size() - 1);
        EXPECT_FALSE(TakeCharStringToken(cut));
    }
}

TEST(CharStringCode, FindsCommandsByTheirExactName)
{
    Bytes code;
    for (const char* name : {"callothersubr", "rrcurveto", "dotsection", "vstem3"})
    {
        ASSERT_TRUE(FindCharStringOperator(name)) << name;
        AppendCharStringOperator(code, *FindCharStringOperator(name));
    }
    // Commands of two bytes begin with 12; rrcurveto is the single byte 8.
    EXPECT_EQ(code, (Bytes{12, 16, 8, 12, 0, 12, 1}));

    // Case matters, a prefix is not enough, and a null name is simply not found.
    for (const char* name : {"RRCurveTo", "hste", "zzz", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(FindCharStringOperator(name));
}

struct Hints
{
    Hints(const std::string& program, std::map<int, std::string> subroutines = {})
    {
        for (auto& [index, subroutine] : subroutines)
            subroutine = MakeCharString(subroutine);
        // The spans point into the map, which lives until the constructor returns. An unknown
        // index creates an empty entry, which reads as an empty subroutine.
        const auto find = [&](int index) { return AsBytes(subroutines[index]); };
        found = ExtractCharStringHints(AsBytes(MakeCharString(program)), 4, find, horizontal, vertical);
    }

    bool found;
    Stems horizontal;
    Stems vertical;
};

TEST(CharStringHints, ListsEachStemOnceAndCountsFromTheSideBearing)
{
    // The side bearing of 30 moves the vertical stem from 10 to 40, and its width of 80 puts the
    // other edge at 120. A negative width puts the second edge below the first. The repeated stem
    // is listed once, and the hstem with one operand gives nothing.
    const Hints hints("30 9 500 0 sbw 2000 -20 hstem 0 50 hstem 0 50 hstem 7 hstem 10 80 vstem endchar");
    EXPECT_TRUE(hints.found);
    EXPECT_EQ(hints.horizontal, (Stems{{2000, 1980}, {0, 50}}));
    EXPECT_EQ(hints.vertical, (Stems{{40, 120}}));

    EXPECT_FALSE(Hints("").found);
}

TEST(CharStringHints, TakesATripleAsItsThreeStems)
{
    const Hints hints("30 800 hsbw 0 20 100 20 200 20 hstem3 0 80 300 80 600 80 vstem3 endchar");
    EXPECT_EQ(hints.horizontal, (Stems{{0, 20}, {100, 120}, {200, 220}}));
    // Each pair is a start and a width, moved by the side bearing: 300 80 becomes 330 to 410.
    EXPECT_EQ(hints.vertical, (Stems{{30, 110}, {330, 410}, {630, 710}}));
}

TEST(CharStringHints, FollowsHintReplacementButNotTheArgumentsOfAFlex)
{
    // Subroutine 4 hands 5 to othersubr 3 and calls what pop returns, so the stem of subroutine 5
    // counts. For the flex in subroutine 0, 50 and 6 are plain arguments. Taking them for
    // subroutine numbers would add the stems of 50 or 6.
    const Hints hints("30 500 hsbw 5 4 callsubr 50 6 0 0 callsubr endchar",
                      {{0, "3 0 callothersubr pop pop setcurrentpoint return"},
                       {4, "1 3 callothersubr pop callsubr return"},
                       {3, "return"},
                       {5, "10 80 vstem return"},
                       {6, "600 60 vstem return"},
                       {50, "500 50 vstem return"}});
    EXPECT_EQ(hints.vertical, (Stems{{40, 120}}));
}

TEST(CharStringHints, SurvivesEndlessRecursionAndHugeNumbers)
{
    // Subroutine 1 calls itself and leaves more numbers on the stack each time, so both depth and
    // stack need a limit. The stem after the call must still be read. For the vstem, side bearing,
    // position and width together exceed an int; its value is not checked.
    const Hints hints("2147483647 500 hsbw 1 callsubr 0 10 hstem 2147483647 2147483647 vstem endchar",
                      {{1, "20 10 hstem 1 1 1 1 1 1 1 1 1 1 1 1 callsubr return"}});
    EXPECT_EQ(hints.horizontal, (Stems{{20, 30}, {0, 10}}));
}
} // namespace

/*
 * Turns the text form of a Type 1 program into a PFA or PFB file and compares it with bytes put
 * together by hand. Assemble runs a whole program through a fresh assembler: text in, then Finish
 * for the result. Segment and Trailer build the expected framing, and Encrypt supplies the
 * expected ciphertext, with key 4330 for charstrings and 55665 for the eexec part.
 */
#include "glyphkiln/postscript/core/CharString.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/type1/Type1Assembler.h"
#include "glyphkiln/support/FontError.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"
#include "tests/support/HandMadeFonts.h"

#include <gmock/gmock.h>

namespace
{
// Charstrings can be assembled only after the text has defined their start command, here RD.
const std::string kStart = "/RD{string currentfile exch readstring pop}def\n/Subrs 1 array\n";
const std::string kProgram = "%!\ncurrentfile eexec\n" + kStart + "mark currentfile closefile\ncleartomark\n";

std::string Assemble(const std::string& program, bool pfa)
{
    Type1Assembler assembler(pfa);
    assembler.AssembleType1(program);
    return std::string(AsText(assembler.Finish()));
}

std::string Segment(char type, const std::string& data)
{
    // A PFB segment starts with 0x80, its type and its length, low byte first. The highest length
    // byte is fixed at 0, so the data must stay below 16 MB.
    const auto size = static_cast<unsigned>(data.size());
    return std::string{'\x80', type, char(size), char(size >> 8), char(size >> 16), 0} + data;
}

std::string Trailer()
{
    std::string trailer;
    for (int line = 0; line < 8; ++line)
        trailer += std::string(64, '0') + '\n';
    return trailer + "cleartomark\n";
}

TEST(Type1Assembler, CodesAndEncryptsCharStrings)
{
    // 107 takes one byte (107 + 139 = F6), 1131 takes two (1131 - 108 = 3 * 256 + 255, so FA FF),
    // and 1132 takes FF and four bytes. Zero bytes are joined as separate strings because a
    // literal would end at them. The brace inside the comment must not close the charstring.
    const std::string code = "\xF6\xF7" + std::string(1, 0) + "\xFA\xFF\xFF" + std::string(2, 0) + "\x04\x6C\xFB" +
                             std::string(1, 0) + "\xFE\xFF\x0C\x10\x0E";
    const std::string text = "dup 0 {\n107 +108 1131 1132 % no } end\n-108 -1131\tcallothersubr endchar\n}NP % {\n";

    // 17 bytes of code after 4 lead bytes make 21; with lenIV 1 there is one lead byte, hence 18.
    EXPECT_EQ(Assemble(kStart + text, true),
              kStart + "dup 0 21 RD " + Encrypt(std::string(4, 0) + code, 4330) + "NP % {\n");
    EXPECT_EQ(Assemble("/lenIV 1 def\n" + kStart + text, true),
              "/lenIV 1 def\n" + kStart + "dup 0 18 RD " + Encrypt(std::string(1, 0) + code, 4330) + "NP % {\n");
}

TEST(Type1Assembler, TakesAGlyphLikeItsText)
{
    OutlineCore core;
    TGlyph& glyph = AddGlyph(core, 0, "A");
    glyph.psName = "A";
    // The vertical steps of 2000 and -1950 lie beyond 1131, so five-byte numbers are covered too.
    DrawPath(glyph, "M 5 0 L 5 2000 C 10 50 30 80 -300 120 L 5 0 P");
    SetGlyphStems({{0, 10}}, {{3, 8}}, glyph);
    WriteGlyphCharString(core, 0);

    Type1Assembler assembler(true);
    assembler.AssembleType1(kStart);
    assembler.AssembleGlyph(glyph);
    EXPECT_EQ(AsText(assembler.Finish()), Assemble(kStart + core.charStringOut, true));
}

TEST(Type1Assembler, LaysOutBothKindsOfFile)
{
    const std::string secret = Encrypt(std::string(4, 0) + kStart + "mark currentfile closefile\n", 55665);
    std::string hex;
    for (std::size_t i = 0; i < secret.size(); ++i)
    {
        // Where char is signed, the shift drags the sign along; the mask with 15 leaves the bare
        // digit.
        hex += "0123456789ABCDEF"[secret[i] >> 4 & 15];
        hex += "0123456789ABCDEF"[secret[i] & 15];
        if (i % 32 == 31 || i + 1 == secret.size())
            hex += '\n';
    }

    EXPECT_EQ(Assemble(kProgram, true), "%!\ncurrentfile eexec\n" + hex + Trailer());
    EXPECT_EQ(Assemble(kProgram, false),
              Segment(1, "%!\ncurrentfile eexec\n") + Segment(2, secret) + Segment(1, Trailer()) + "\x80\x03");
    EXPECT_EQ(Assemble("", false), "\x80\x03");
}

TEST(Type1Assembler, SplitsALongSegment)
{
    // With its 4 lead bytes the encrypted part has 131067 bytes, one more than a segment takes.
    // The encryption runs on across the split instead of starting anew.
    const std::string filler(131067 - 4, 'x');
    const std::string secret = Encrypt(std::string(4, 0) + filler, 55665);
    EXPECT_TRUE(Assemble("currentfile eexec\n" + filler, false) == Segment(1, "currentfile eexec\n") +
                                                                       Segment(2, secret.substr(0, 131066)) +
                                                                       Segment(2, secret.substr(131066)) + "\x80\x03");
}

TEST(Type1Assembler, ReportsFaultsInTheText)
{
    std::string fullCharString;
    // A 0 is coded in one byte. 65532 of them still fit, and one more is refused.
    for (int i = 0; i < 65532; ++i)
        fullCharString += "0 ";
    EXPECT_NO_THROW(Assemble(kStart + "{" + fullCharString + "}", true));

    const std::pair<std::string, std::string> cases[] = {
        {"/Subrs 1 array\n{ endchar }", "error: couldn't find charstring start command\n"},
        {kStart + "{ 1 amoveto }", "error: cannot use `amoveto' in charstring\n"},
        {kStart + "{" + fullCharString + "0 }", "error: charstring_buf full (65535 bytes)\n"},
    };
    for (const auto& [program, message] : cases)
    {
        testing::internal::CaptureStderr();
        EXPECT_THAT([&] { Assemble(program, true); },
                    testing::Throws<FontError>(testing::Property(
                        &FontError::Message, testing::StrEq(std::wstring(message.begin(), message.end())))));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), message);
    }
}
} // namespace

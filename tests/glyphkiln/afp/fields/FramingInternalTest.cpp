/*
 * Checks how structured fields are framed in a file: FieldWriter by the bytes it commits,
 * BMoParser by the fields it hands to the handlers of PatternParser. Between them stands
 * ResourceName, which makes the eight-byte EBCDIC names.
 */
#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/afp/fields/FieldText.h"
#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/support/FontError.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

using afp::Hex;
using testing::ElementsAre;

namespace
{

/// Keeps the data of every Font Patterns field.
class PatternParser : public BMoParser
{
public:
    // The three handlers cover the ways a field can go: its data is kept, it ends the parsing
    // early, or it refuses the file by throwing, which makes Parse return false with the
    // exception's text as the message.
    PatternParser()
    {
        Register(FieldId::FontPatterns, &PatternParser::OnPatterns);
        Register(FieldId::EndFont, &PatternParser::OnEnd);
        Register(FieldId::FontIndex, &PatternParser::OnIndex);
    }

    std::vector<afp::Data> patterns;

private:
    void OnPatterns(const StructuredField& field) { patterns.emplace_back(field.data.begin(), field.data.end()); }
    void OnEnd(const StructuredField&) { Stop(); }
    void OnIndex(const StructuredField&) { throw FontError(L"refused"); }
};

TEST(FieldWriter, FramesAndNumbersTheFields)
{
    const ScratchFolder folder;
    FieldWriter file((folder / L"f").c_str(), L"");
    file.Write(FieldId::BeginFont, {}, kFieldContinued);
    file.WriteSplit(FieldId::FontPatterns, Hex("010203"), 2);
    // Empty data writes no field and uses up no number. The length behind 5A counts itself but not
    // the 5A: 2 + 3 + 1 + 2 = 8 for a field without data.
    file.WriteSplit(FieldId::FontPatterns, {}, 2);
    file.Commit();

    EXPECT_EQ(FileContent(folder / L"f"),
              Hex("5A 0008 D3A889 20 0001   5A 000A D3EE89 00 0002 0102   5A 0009 D3EE89 00 0003 03"));
}

TEST(FieldWriter, RefusesAFieldOverTheLimitAndKeepsTheEarlierFile)
{
    const ScratchFolder folder;
    const std::wstring path = folder.Write(L"f", "earlier");
    {
        FieldWriter file(path.c_str(), L"");
        // 65527 bytes and the 8 of the header make 65535, the most that the two-byte length can
        // hold. The writer then goes out of scope without Commit, so even the field that fitted
        // never reaches the file.
        file.Write(FieldId::FontPatterns, Bytes(65527));
        EXPECT_THROW(file.Write(FieldId::FontPatterns, Bytes(65528)), FontError);
    }
    EXPECT_EQ(FileText(path), "earlier");
    EXPECT_THAT(folder.Names(), ElementsAre(L"f"));
}

TEST(FieldText, NamesComeFromTheBaseNameInUpperCase)
{
    // Both kinds of slash end the folder part, and the extension goes. Short names are padded with
    // 40, long ones cut to eight bytes. A backquote becomes 6F, the EBCDIC question mark.
    EXPECT_THAT(ResourceName(L"C:\\a.b/c0sample.fnt"), testing::ElementsAreArray(afp::Ebcdic("C0SAMPLE")));
    EXPECT_THAT(ResourceName(L"ab"), testing::ElementsAreArray(Hex("C1C2 404040404040")));
    EXPECT_THAT(ResourceName(L"a`longername"), testing::ElementsAreArray(Hex("C16F D3D6D5C7C5D9")));
}

TEST(BMoParser, IsLenientAboutWhatLiesBetweenAndAfterTheFields)
{
    const std::string one = " 5A 0009 D3EE89 00 0000 01 ";
    // Strange bytes before the first field and line ends between fields are skipped, but an FF
    // behind a field ends the reading. A field cut off by the end of the file is dropped, and
    // lengths too small for a header are stepped over. Parse returns true throughout.
    const std::pair<std::string, std::vector<afp::Data>> cases[] = {
        {"48 0D0A" + one + "0D0A" + one, {{1}, {1}}},
        {"5A 0008 D3EE89 00 0000" + one, {{}, {1}}},
        {one + "FF" + one, {{1}}},
        {one + "5A 000A D3EE89 00 0000 01", {{1}}},
        {one + "5A 00", {{1}}},
        {one + "5A 0000  5A 0001  5A 0005 D3EE89" + one, {{1}, {1}}},
        {one + "5A 0008 D3A989 00 0000" + one, {{1}}},
    };
    const ScratchFolder folder;
    for (const auto& [bytes, patterns] : cases)
    {
        PatternParser parser;
        EXPECT_TRUE(parser.Parse(folder.Write(L"f", Hex(bytes)).c_str())) << bytes;
        EXPECT_EQ(parser.patterns, patterns) << bytes;
    }
}

TEST(BMoParser, ReportsAnUnknownFieldAtItsIdentifier)
{
    const ScratchFolder folder;
    // The identifier of the second field comes after 1 + 10 + 3 = 14 bytes, which is the offset 0E
    // in the message.
    const std::wstring path = folder.Write(L"f", Hex("00 5A 0009 D3EE89 00 0000 01  5A 0008 D3EEEE 00 0000"));

    testing::internal::CaptureStdout();
    EXPECT_TRUE(PatternParser().Parse(path.c_str()));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::StartsWith("Unknown introducer ID: 'D3EEEE' at 0x0000000E"));
}

TEST(BMoParser, StaysStoppedUntilItIsClosed)
{
    const ScratchFolder folder;
    const std::wstring good = folder.Write(L"good", afp::JoinFields({{afp::kEFN}}));
    const std::wstring bad = folder.Write(L"bad", afp::JoinFields({{afp::kFNI}, {afp::kFNG}}));
    PatternParser parser;

    EXPECT_FALSE(parser.Parse((folder / L"none").c_str()));
    EXPECT_EQ(parser.Message().cx_str(), L"Open AFP file '" + folder / L"none" + L"' failed.");
    parser.Close();
    EXPECT_TRUE(parser.Message().IsEmpty());

    EXPECT_TRUE(parser.Parse(good.c_str()));
    // The end field has stopped the parser, so even a good file is refused until Close.
    EXPECT_FALSE(parser.Parse(good.c_str()));
    parser.Close();

    EXPECT_FALSE(parser.Parse(bad.c_str()));
    EXPECT_STREQ(parser.Message(), L"refused");
    // The index field throws first, so the patterns behind it are never reached.
    EXPECT_TRUE(parser.patterns.empty());
}

} // namespace

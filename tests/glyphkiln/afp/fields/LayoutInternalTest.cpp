/*
 * Checks the byte layouts of AFP font fields from both sides: records are written out and compared
 * with bytes spelled in hex, and hand-made bytes are fed to the readers. The writing half goes
 * through FieldWriter into a scratch file and comes back through afp::ReadFields, so the expected
 * bytes are the data of a field without its framing. The reading half leans on input that is cut
 * short or carries wrong lengths, where a reader has to return less or nothing.
 */
#include "glyphkiln/afp/fields/BeginField.h"
#include "glyphkiln/afp/fields/CodePageFields.h"
#include "glyphkiln/afp/fields/OutlineFields.h"
#include "glyphkiln/support/FontError.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

using afp::Ebcdic;
using afp::Hex;
using afp::Join;
using testing::ElementsAre;

namespace
{

// Runs the action on a fresh writer, commits, and parses the file again. The folder has to live
// until the return expression has read the file.
template <class Action>
afp::Fields Written(Action write)
{
    const ScratchFolder folder;
    FieldWriter file((folder / L"f").c_str(), L"");
    write(file);
    file.Commit();
    return afp::ReadFields(folder / L"f");
}

// Gives the data of the first field alone: at(0) throws if the record produced none, and any
// further field goes unnoticed.
template <class Record>
afp::Data DataOf(const Record& record)
{
    return Written([&](FieldWriter& file) { Write(file, record); }).at(0).data;
}

TEST(BeginField, TimeStampsFollowTheCalendar)
{
    // The first byte gives the century: 40 (a blank) is 19xx, F0 is 20xx and F1 is 21xx. The last
    // three digits are the day of the year, so day 060 is 29 February in 2000 but 1 March in 2100,
    // which is no leap year.
    const std::tuple<const char*, int, int, int> cases[] = {
        {"40 F9F9 F3F6F5", 1999, 12, 31},
        {"F0 F0F0 F0F6F0", 2000, 2, 29},
        {"F0 F2F4 F3F6F6", 2024, 12, 31},
        {"F1 F0F0 F0F6F0", 2100, 3, 1},
    };
    for (const auto& [date, year, month, day] : cases)
    {
        // 0x11 is the length of the whole triplet, 17 bytes: 3 in front, 6 of date and 8 of time,
        // here 23:04:59.
        const afp::Data triplet = Join({Hex("11 62 00"), Hex(date), Hex("F2F3 F0F4 F5F9 0000")});
        // Two stray 62 bytes precede the time stamp, one of them as the content of a 3-byte
        // triplet. A reader that searched for the byte 62 instead of stepping by triplet lengths
        // would stop too early.
        const BeginField field = ReadBeginFont(Join({Ebcdic("C0A"), Hex("00 62  03 01 62"), triplet}));
        EXPECT_EQ(field.name, "C0A     ");
        ASSERT_TRUE(field.creationTime);
        const std::tm time = *field.creationTime;
        EXPECT_THAT(
            (std::array{time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec}),
            ElementsAre(year, month, day, 23, 4, 59));
        EXPECT_EQ(BuildTimeStampTriplet(time), triplet);
    }
}

TEST(BeginField, TakesOnlyWhatIsThere)
{
    const BeginField nameless = ReadBeginFont(Hex("11 62 00 F0 F2F4 F0F0F1 F0F0 F0F0 F0F0 0000"));
    EXPECT_EQ(nameless.name, "");
    EXPECT_TRUE(nameless.creationTime);

    // A third byte of 01 instead of 00 is not taken as a creation time. The triplet after it
    // claims 17 bytes but has 9.
    EXPECT_FALSE(ReadBeginFont(Hex("11 62 01 F0 F2F4 F0F0F1 F0F0 F0F0 F0F0 0000")).creationTime);
    EXPECT_FALSE(ReadBeginFont(Hex("11 62 00 F0 F2F4 F0F0F1")).creationTime);
    // Two bytes are too few for a name of eight. Further down, the same eight bytes for "t" are
    // refused as a font name but accepted as a code page name.
    EXPECT_EQ(ReadBeginFont(Hex("C3F0")).name, "");
    EXPECT_EQ(ReadBeginFont(Hex("C35B 404040404040")).name, "C$      ");
    EXPECT_EQ(ReadBeginFont(Ebcdic("t")).name, "");
    EXPECT_EQ(ReadBeginCodePage(Ebcdic("t")).name, "t       ");
}

TEST(CodePageFields, UnicodeGroupsKeepTheirFirstValueAndACutOneIsDropped)
{
    // A group is an eight-byte GCGID, a flag byte, a two-byte code, a count and that many
    // four-byte values. A keeps the first of its two, B has none and stays without Unicode, and C
    // announces 255 but holds one, so it is dropped.
    const afp::Data data = Join({Ebcdic("A"), Hex("00 4142 02 0001F600 00000042"), Ebcdic("B"), Hex("00 4143 00"),
                                 Ebcdic("C"), Hex("00 4144 FF 00000043")});
    const std::vector<CodePageEntry> entries = ReadCodePageIndex(data, kDoubleByteUnicodeGroup).value();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, 0x4142u);
    EXPECT_EQ(entries[0].unicode, 0x1F600u);
    EXPECT_EQ(entries[1].gcgid, ToEbcdicName("B"));
    EXPECT_FALSE(entries[1].unicode);

    EXPECT_FALSE(ReadCodePageIndex(data, 12));
}

TEST(CharSetFields, DescriptorAndOutlineControlHaveEveryValueInItsPlace)
{
    const afp::Data descriptor = Join({Ebcdic("Face", 32), Hex("01 02 0003 0004 0005 0006 0007 0008"), afp::Data(18),
                                       Hex("C009"), afp::Data(10), Hex("F00A F00B")});
    // Distinct values in each place make any swap of two fields visible. The FGID is the last two
    // of the 80 bytes.
    EXPECT_EQ(DataOf(FontDescriptor{"Face", 1, 2, 3, 4, 5, 6, 7, 8, 0xC009, 0xF00A, 0xF00B}), descriptor);
    EXPECT_EQ(ReadFontDescriptor(descriptor).fgid, 0xF00B);

    FontControl control = OutlineFontControl(kTechnologyType1);
    control.fontUseFlags = 0x80;
    control.outlineDataCount = 0x81020304;
    control.fnnDataCount = 0x05060708;
    control.fnnMapCount = 0x090A;
    const afp::Data data = Hex(
        "01 1F 00 80 0202 03E8 03E8 0000 0000 1A 1C 00 000000 16 00 0000 0000 0000 81020304 000000 0C 05060708 090A");
    EXPECT_EQ(DataOf(control), data);
    EXPECT_EQ(ReadFontControl(data).fnnMapCount, 0x090A);
    // The first 32 bytes end right behind the outline data count. The name map's group length is
    // at offset 35, so it reads as 0 instead of the 0C that stands there.
    EXPECT_EQ(ReadFontControl(ByteSpan(data).first(32)).fnnGroupLength, 0);

    // One more than three bytes can hold; the writer throws instead of cutting the value.
    control.rasterDataCount = 0x1000000;
    EXPECT_THROW(DataOf(control), FontError);
}

TEST(CharSetFields, OrientationsAreReadUpToAnUnknownRotation)
{
    // This group has 26 bytes and the position group below 22, which are the 1A and 16 in the font
    // control above.
    const auto group = [](const char* rotation) {
        return Join({Hex("0000"), Hex(rotation), Hex("FFFF 8002 0003 0004 05 00 0006 0000 0007 0008 0009 FFF6")});
    };
    const afp::Data position = Hex("0000 000B 000C 000D FFF2 0000000000 01 00 000F 10 FFEF");

    CFocaOrientations orientations;
    // Rotation 5A00 fills slot 2 and 0000 fills slot 0, whatever their order in the field. 1000 is
    // unknown and ends the reading, so the 2D00 behind it never reaches slot 1. Bits 0 and 2 make
    // the result 5.
    EXPECT_EQ(ReadFontOrientation(Join({group("5A00"), group("0000"), group("1000"), group("2D00")}), orientations), 5);
    ReadFontPosition(Join({position, position, position}), orientations);

    EXPECT_EQ(*orientations[0], (TFocaOrientation{-1, 0x8002, 3, 4, 5, 6, 7, 8, 9, -10, 11, 12, 13, -14, 15, 16, -17}));
    EXPECT_FALSE(orientations[1]);
    EXPECT_EQ(orientations[2]->capMHeight, 12) << "the second group belongs to the second orientation present";

    // The mask 0x03 asks for slots 0 and 1. Slot 1 is empty and slot 2 lies outside the mask, so a
    // single group is written.
    const afp::Fields fields = Written([&](FieldWriter& file) { WriteOrientationFields(file, orientations, 0x03); });
    EXPECT_EQ(afp::Only(fields, afp::kFNO).data, group("0000"));
    EXPECT_EQ(afp::Only(fields, afp::kFNP).data, position);
}

TEST(CharSetFields, GroupLengthsCannotLeadBeyondTheField)
{
    const afp::Data data(30, 0x01);
    EXPECT_EQ(ReadPatternMap(data, 0).size(), 0u);
    // A length of 1 gives three patterns from 30 bytes, not thirty, so a length too short for a
    // pattern is not used as the step.
    EXPECT_EQ(ReadPatternMap(data, 1).size(), 3u);
    EXPECT_EQ(ReadPatternMap(data, 15).size(), 2u);
    EXPECT_EQ(ReadFontIndex(data, 0).size(), 0u);
    EXPECT_EQ(ReadFontIndex(data, 31).size(), 0u);

    // Ten bytes hold the GCGID and the increment. The ascender would lie in the next group, so it
    // stays 0 instead of picking up 0x0101.
    const std::vector<FontIndexEntry> shortGroups = ReadFontIndex(data, 10);
    ASSERT_EQ(shortGroups.size(), 3u);
    EXPECT_EQ(shortGroups[0].metrics.increment, 0x0101);
    EXPECT_EQ(shortGroups[0].metrics.ascender, 0);
}

TEST(OutlineFields, ALongIndexIsContinued)
{
    const afp::Fields fields =
        Written([](FieldWriter& file) { WriteOutlineFontIndex(file, std::vector<FontIndexEntry>(2000)); });
    // An entry takes 28 bytes, so 2000 of them need 56000 and are split after 1000. The flag 0x20
    // marks a field that is continued, and the last one goes without it.
    EXPECT_THAT(afp::DataSizes(fields, afp::kFNI), ElementsAre(28000, 28000));
    EXPECT_EQ(fields[0].flags, 0x20);
    EXPECT_EQ(fields[1].flags, 0);
}

TEST(OutlineFields, TheNameMapPointsAtItsNames)
{
    const FontNameMap map = {kNameFormatGlyphNames, {{ToEbcdicName("A"), "ab"}, {ToEbcdicName("B"), "c"}}};
    const afp::Fields fields = Written([&](FieldWriter& file) { Write(file, map); });
    ASSERT_EQ(fields.size(), 2u);
    // Offsets count from the start of the map: 2 bytes of header and two entries of 12 put the
    // first name at 26 (0x1A). A name's length byte counts itself, so "ab" takes 3 bytes and the
    // next name starts at 29 (0x1D).
    EXPECT_EQ(fields[0].data, Join({Hex("0203"), Ebcdic("A"), Hex("0000001A"), Ebcdic("B"), Hex("0000001D")}));
    EXPECT_EQ(fields[1].data, Hex("03 6162 02 63"));

    const afp::Data data = afp::Joined(fields, afp::kFNN).data;
    EXPECT_EQ(DataCount(map), data.size());
    EXPECT_EQ(ReadFontNameMap(data, 12, 2).entries.at(1).name, "c");
    EXPECT_EQ(ReadFontNameMap(data, 12, 1).entries.size(), 1u);
    // Without its last byte the name "c" is incomplete, and its entry is left out instead of being
    // shortened.
    EXPECT_EQ(ReadFontNameMap(ByteSpan(data).first(data.size() - 1), 12, 2).entries.size(), 1u);

    // 255 characters and the length byte make 256, which a single byte cannot express.
    EXPECT_THROW(DataOf(FontNameMap{kNameFormatGlyphNames, {{kBlankName, std::string(255, 'n')}}}), FontError);
}

TEST(OutlineFields, AnObjectStartsWithItsHeaderAndDescriptor)
{
    // The first number covers the whole object: 30 bytes of content and 11 of header give 41
    // (0x29), and a descriptor adds its own length, up to 10. The checksum is stored with its low
    // byte first, unlike the numbers around it.
    const std::pair<std::optional<FontObjectDescriptor>, const char*> cases[] = {
        {std::nullopt, "00000029 04030201 0003 4E"},
        {{{FontObjectType::Type1Component}}, "0000002C 04030201 0003 4E 0003 06"},
        {{{FontObjectType::CidFont, 0, 0, 0, 880, 1000}}, "00000031 04030201 0003 4E 0008 05 00 0370 03E8"},
        {{{FontObjectType::CMap, 1, 2, 3, 4, 5}}, "00000033 04030201 0003 4E 000A 01 01 02 03 0004 0005"},
    };
    const afp::Data content(30, 0xAB);
    for (const auto& [descriptor, start] : cases)
    {
        const FontObjectHeader header = {"N", descriptor, 0x01020304, content.size()};
        const afp::Fields fields = Written([&](FieldWriter& file) { WriteFontObject(file, header, content, 25); });
        EXPECT_EQ(afp::Joined(fields, afp::kFNG).data, Join({Hex(start), content}));
        EXPECT_EQ(fields[0].data.size(), 25u);

        // The caller has to say whether a descriptor follows the name. Here the first field of 25
        // bytes holds the whole start and some content, for example 14 bytes behind a header of
        // 11.
        const FontObjectStart read = ReadFontObjectStart(fields[0].data, descriptor.has_value()).value();
        EXPECT_EQ(read.header.fileSize, content.size());
        EXPECT_EQ(read.content.size(), 25 - Hex(start).size());
    }

    EXPECT_FALSE(ReadFontObjectStart(Hex("000000FF 00000000 0009 4E"), false)) << "the name overruns the field";
    EXPECT_FALSE(ReadFontObjectStart(Hex("0000000A 00000000 0003 4E"), false)) << "the name overruns the object";
}

} // namespace

/*
 * Runs SaveDBBitmapFont on small sets of characters and reads the files back to check them against
 * FreeType's own rendering and against exact bytes. The high byte of a character's code chooses
 * its section; a section gets a character set for each size and a code page, and the coded font of
 * a size lists the sections. Tests add characters and sizes first, change `param` or `codePage`
 * where they care, then call Save, which reads them all through the pointers in `param`. Later
 * tests cover failure and cancelling, where the result, the error text, the shared progress record
 * and the files left in the folder must agree.
 */
#include "tests/support/Fonts.h"
#include "tests/support/RasterSaveFixture.h"

#include <atomic>
#include <cstring>
#include <thread>

using afp::Ebcdic;
using afp::Hex;
using afp::Join;
using testing::ElementsAre;

namespace
{

class SaveDBBitmapFontTest : public RasterSaveFixture
{
protected:
    SaveDBBitmapFontTest() : RasterSaveFixture(IpaGothicFile())
    {
        codePage = {.name = "t1cp",
                    .description = "Kanji",
                    .gcsgid = 370,
                    .cpgid = 300,
                    .defaultFlags = 0x60,
                    .spaceSection = 0x40,
                    .spaceCode = 0x41,
                    .spaceFlags = 0x88,
                    .encoding = 0x6200};
        param.progress = &progress;
        AddSize(10, L"x0abcd", L"c0abcd.fnt");
    }

    // Takes the path anew on each call, because a test may assign another font after the
    // constructor has run. The error buffer starts as "stale", so an empty text afterwards shows
    // that the save cleared it.
    bool Save()
    {
        param.fontFile = font.c_str();
        return SaveDBBitmapFont(param, error);
    }

    /// The first ideographs of the font, 190 to a section from X'45' on.
    std::vector<unsigned> AddIdeographs(std::size_t count)
    {
        // Code points that the font lacks are skipped, so the position in the result, not the code
        // point, gives the section and the group. The loop ends only once `count` are found, so
        // the font must have that many from U+4E00 on.
        const OracleFace face(font);
        std::vector<unsigned> added;
        for (unsigned unicode = 0x4E00; added.size() < count; ++unicode)
        {
            if (FT_Get_Char_Index(face, unicode) == 0)
                continue;
            // Position 0 gets X'4541', 189 gets X'45FE' and 190 starts the next section at
            // X'4641'.
            AddNumbered(unicode, static_cast<unsigned>(0x4541 + (added.size() / 190 << 8) + added.size() % 190));
            added.push_back(unicode);
        }
        return added;
    }

    std::vector<int> ListedSections(std::wstring_view codedFont) const
    {
        const afp::Field index = afp::Only(afp::ReadFields(folder / codedFont), afp::kCFI);
        std::vector<int> sections;
        // An entry takes 25 bytes: two names of 8, 8 more bytes, then the section. The first
        // section is therefore at offset 24.
        for (std::size_t at = 24; at < index.data.size(); at += 25)
            sections.push_back(index.U8(at));
        return sections;
    }

    TSaveProgress progress;
};

TEST_F(SaveDBBitmapFontTest, EachSectionGetsACharacterSetAndACodePage)
{
    // Added out of order on purpose: the files must list sections by number and characters by
    // GCGID, so LA020080 comes before LB020080. The characters in sections X'40' and X'FF' lead to
    // no file in this layout.
    AddChar("IDEO", 0x4E00, 0x45FE);
    AddChar("LB020080", 0xFF22, 0x41C2);
    AddChar("LA020080", 0xFF21, 0x41C3);
    AddChar("SP010080", 0x3000, 0x4040);
    AddChar("BEYOND", 0x4E01, 0xFF41);
    ASSERT_TRUE(Save()) << error;
    EXPECT_STREQ(error, "");
    EXPECT_EQ(progress.state, 3);
    EXPECT_EQ(progress.percent, 100);

    EXPECT_THAT(folder.Names(), ElementsAre(L"C0ABCD41.fnt", L"C0ABCD45.fnt", L"T1CP41", L"T1CP45", L"x0abcd"));
    EXPECT_EQ(afp::Only(afp::ReadFields(folder / L"x0abcd"), afp::kCFI).data,
              Join({Ebcdic("C0ABCD41"), Ebcdic("T1CP41"), afp::Data(8), Hex("41"), Ebcdic("C0ABCD45"), Ebcdic("T1CP45"),
                    afp::Data(8), Hex("45")}));
    // The descriptor carries the count of 2 characters in this section, then 370 as X'0172', 300
    // as X'012C' and the encoding.
    EXPECT_EQ(FileContent(folder / L"T1CP41"),
              afp::JoinFields({{afp::kBCP, Ebcdic("T1CP41")},
                               {afp::kCPD, Join({Ebcdic("Kanji", 32), Hex("0008 00000002 0172 012C 6200")})},
                               {afp::kCPC, Join({Ebcdic(""), Hex("60 0A 40 41 08")})},
                               {afp::kCPI, Join({Ebcdic("LA020080"), Hex("00 C3"), Ebcdic("LB020080"), Hex("00 C2")})},
                               {afp::kECP, Ebcdic("T1CP41")}}));

    const RasterSet low(folder / L"C0ABCD41.fnt");
    const OracleFace face = Oracle(font);
    EXPECT_EQ(low.Only(afp::kBFN).data, Ebcdic("C0ABCD41"));
    EXPECT_EQ(low.Index(0, 2).data, Join({Ebcdic(""), afp::Data(20)}));
    // Group 0 of the index is not one of the added characters, so these start at group 1.
    EXPECT_EQ(low.InkAt(1), EngineInk(face, 0xFF21));
    EXPECT_EQ(low.InkAt(2), EngineInk(face, 0xFF22));
    EXPECT_EQ(low.Only(afp::kFNC).U8(3), 0);
    // The box is stored as its width less 1.
    EXPECT_EQ(low.Only(afp::kFNC).U16(10) + 1, low.Metrics(1)[0]) << "the box is as wide as the advance";
    EXPECT_EQ(low.Only(afp::kFNO).U16(8), low.Metrics(1)[0]) << "the space is the full-width one";
}

TEST_F(SaveDBBitmapFontTest, ThePcLayoutHasEverySectionAndItsOwnSpace)
{
    // With this flag the sections X'00' and X'FF' are both written, unlike in the layout above.
    codePage.doubleByte = true;
    codePage.encoding = 0;
    param.progress = nullptr;
    AddChar("LA020000", 'A', 0x0041);
    AddChar("LAST", 0x4E00, 0xFF41);
    ASSERT_TRUE(Save()) << error;

    EXPECT_THAT(ListedSections(L"x0abcd"), ElementsAre(0x00, 0xFF));
    const afp::Fields page = afp::ReadFields(folder / L"T1CP00");
    // Two bytes fewer than the 44 of a descriptor with an encoding: 32 of description and 10 of
    // numbers, as an encoding of 0 is left out.
    EXPECT_EQ(afp::Only(page, afp::kCPD).data.size(), 42u);
    EXPECT_EQ(afp::Only(page, afp::kCPC).Slice(10, 2), Hex("00 20"));
}

TEST_F(SaveDBBitmapFontTest, IdeographsShareOneBoxInAbsoluteAndRelativeMetrics)
{
    const std::vector<unsigned> ideographs = AddIdeographs(380);
    ASSERT_TRUE(Save()) << error;
    // Both sets are read into memory here, because the second save below writes over the same
    // names.
    const RasterSet pels[] = {RasterSet(folder / L"C0ABCD45.fnt"), RasterSet(folder / L"C0ABCD46.fnt")};

    const OracleFace face = Oracle(font);
    for (std::size_t i = 0; i < ideographs.size(); ++i)
    {
        const RasterSet& set = pels[i / 190];
        ASSERT_EQ(set.InkAt(1 + i % 190), EngineInk(face, ideographs[i])) << ideographs[i];
        ASSERT_EQ(set.Metrics(1 + i % 190), pels[0].Metrics(1));
    }

    // FreeType renders the first reference ideograph with a top of 35 and an advance of 41, and none of the first
    // section higher than 39: the box is 41 x 41, with 36 rows above the baseline.
    EXPECT_THAT(pels[1].Metrics(1), ElementsAre(41, 36, 5, 0, 41, 0, 36));
    // X'0028' is the box of 41 less 1, and X'0BB8' is ten times the resolution of 300. X'00B694'
    // is the size of the patterns: 190 characters x 41 rows x 6 bytes = 46740, which is also 16000
    // + 16000 + 14740 below.
    EXPECT_EQ(pels[1].Only(afp::kFNC).data, Hex("01 05 00 02 00 00 0BB8 0BB8 0028 0028 1A 1C 00 00B694 16 08"));
    // One group of 26 bytes for each rotation. Their baseline offsets are 36, 21, 5 and 20, and
    // those of opposite rotations add up to the box of 41.
    EXPECT_EQ(pels[1].Only(afp::kFNO).data, Hex("0000 0000 0024 0029 0029 0029 07 00 0029 0000 0029 0000 0029 0000"
                                                "0000 2D00 0015 0029 0029 0029 27 00 0029 0000 0029 0000 0029 0000"
                                                "0000 5A00 0005 0029 0029 0029 47 00 0029 0000 0029 0000 0029 0000"
                                                "0000 8700 0014 0029 0029 0029 67 00 0029 0000 0029 0000 0029 0000"));
    EXPECT_EQ(pels[1].Only(afp::kFNP).Slice(2, 8), Hex("0029 0029 0024 0005"));
    EXPECT_THAT(afp::DataSizes(pels[1].fields, afp::kFNG), ElementsAre(16000, 16000, 14740));

    param.relativeMetrics = true;
    ASSERT_TRUE(Save()) << error;
    const RasterSet relative(folder / L"C0ABCD46.fnt");
    // Only the metrics change their unit; the patterns stay the same pels.
    EXPECT_EQ(relative.patterns.data, pels[1].patterns.data);
    // 10 points at 300 pels to the inch make an em of 41.67 pels, and 1000 / 41.67 = 24. So 41, 36
    // and 5 pels become 984, 864 and 120.
    EXPECT_THAT(relative.Metrics(1), ElementsAre(984, 864, 120, 0, 984, 0, 864)) << "a pel is 24 units";
    EXPECT_THAT(relative.Metrics(1, 1), ElementsAre(984, 492, 492, 0, 984, 0, 492));
    EXPECT_EQ(relative.Only(afp::kFNO).U16(6), 984);
    EXPECT_EQ(relative.Only(afp::kFNO).U16(8), 1000);
}

TEST_F(SaveDBBitmapFontTest, AFontWithoutIdeographsIsMeasuredByItsMiddleGlyph)
{
    font = DejaVuSansFile();
    AddChar("A", '.', 0x4541);
    ASSERT_TRUE(Save()) << error;

    const OracleFace face = Oracle(font);
    // Loaded by glyph index, not by character. The full stop that is saved is much smaller, so its
    // own shape could not give this box.
    const FT_GlyphSlot middle = face.Load(face->num_glyphs / 2, FT_LOAD_RENDER | FT_LOAD_MONOCHROME);
    const RasterSet set(folder / L"C0ABCD45.fnt");
    EXPECT_EQ(set.Metrics(1)[1], middle->bitmap_top + 1);
    // The box has one row more than the glyph above and one below; the map stores the height less
    // 1.
    EXPECT_EQ(set.map.U16(2) + 1u, middle->bitmap.rows + 2);

    // This box is not square, which tells its width from its extent.
    const afp::Field sideways = set.Only(afp::kFNO).Group(1, 26);
    ASSERT_NE(set.map.U16(0), set.map.U16(2));
    EXPECT_EQ(sideways.U16(6), set.map.U16(0) + 1);
    EXPECT_EQ(sideways.U16(22), set.map.U16(0) + 1);
}

TEST_F(SaveDBBitmapFontTest, FailuresReachTheErrorTextAndTheProgress)
{
    const auto expectFailure = [this](const std::string& message) {
        EXPECT_FALSE(Save());
        EXPECT_EQ(error, message);
        EXPECT_EQ(progress.state, 4);
        EXPECT_EQ(progress.message.ToAnsi().View(), message);
    };
    expectFailure("No section");

    AddChar("A", 0x4E00, 0x4541);
    // A directory that bears the file's name makes opening the file fail. Each is removed again,
    // so that the next round gets as far as its own file.
    const std::tuple<const wchar_t*, const char*, const char*> blocked[] = {
        {L"T1CP45", "Open codepage file ", " failed"},
        {L"C0ABCD45.fnt", "Open the character set file ", " failed."},
        {L"x0abcd", "Open the coded font file ", " failed."},
    };
    for (const auto& [name, before, after] : blocked)
    {
        std::filesystem::create_directory(folder / name);
        expectFailure(before + Quoted(name) + after);
        std::filesystem::remove(folder / name);
    }

    sizes[0] = 100000;
    expectFailure("Sorbel engine initialize the font size failed");
    // The impossible size is still set, so this also shows that the face is set up before the
    // size.
    param.faceIndex = 9;
    expectFailure("Sorbel engine initializes the font face failed");
}

TEST_F(SaveDBBitmapFontTest, ASectionThatFailsLeavesNoFileOfTheSave)
{
    // At this size a few ideographs outgrow what the character set can count.
    sizes[0] = 800;
    AddChar("LA020000", 'A', 0x41C1);
    AddIdeographs(16);
    EXPECT_FALSE(Save());
    EXPECT_EQ(error, "Write the file " + Quoted(L"C0ABCD45.fnt") +
                         " failed: the patterns would take more than 16777215 bytes");
    EXPECT_THAT(folder.Names(), testing::IsEmpty()) << "nor the section before it";
}

// The files of every section take their names together with the coded font, or none does.
TEST_F(SaveDBBitmapFontTest, AFileHeldOpenFailsTheSaveAndKeepsItsEarlierFiles)
{
    AddChar("IDEO", 0x4E00, 0x45FE);
    std::strcpy(codePage.description, "Earlier");
    ASSERT_TRUE(Save()) << error;
    const std::vector<std::wstring> earlierNames = {L"C0ABCD45.fnt", L"T1CP45", L"x0abcd"};
    ASSERT_EQ(folder.Names(), earlierNames);
    std::vector<std::vector<std::uint8_t>> earlier;
    for (const std::wstring& name : earlierNames)
        earlier.push_back(FileContent(folder / name));

    // Adds section X'41', whose files did not exist before, and the new description changes the
    // code page. A save that took effect in part would show in the names or in the bytes.
    AddChar("LA020080", 0xFF21, 0x41C3);
    std::strcpy(codePage.description, "Kanji");
    for (const wchar_t* held : {L"C0ABCD45.fnt", L"T1CP45"})
    {
        {
            // Reading and writing are shared but deleting is not, so the file cannot be replaced
            // while it is held.
            const UniqueHandle holder = HoldOpen(folder / held, FILE_SHARE_READ | FILE_SHARE_WRITE);
            EXPECT_FALSE(Save()) << held;
            EXPECT_THAT(error, testing::StartsWith("Write the file " + Quoted(held) + " failed: ")) << held;
            EXPECT_EQ(progress.state, 4);
        }
        for (std::size_t i = 0; i < earlierNames.size(); ++i)
            EXPECT_EQ(FileContent(folder / earlierNames[i]), earlier[i]) << held << L" " << earlierNames[i];
        EXPECT_EQ(folder.Names(), earlierNames) << held;
    }

    ASSERT_TRUE(Save()) << error;
    EXPECT_THAT(ListedSections(L"x0abcd"), ElementsAre(0x41, 0x45));
    EXPECT_NE(FileContent(folder / L"T1CP45"), earlier[1]);
}

TEST_F(SaveDBBitmapFontTest, ACancelledSaveStillWritesTheCodedFontOfItsSize)
{
    AddSize(12, L"x0next", L"c0next");
    AddIdeographs(200);
    // Set before the save starts, yet the first section is still written: the cancel takes effect
    // between sections. 200 ideographs make two sections, of 190 and 10.
    progress.cancel = 1;

    EXPECT_FALSE(Save());
    // A cancel returns false but is no failure: the text stays empty and the state is 3, not 4.
    EXPECT_STREQ(error, "");
    EXPECT_EQ(progress.state, 3);
    // The stage of the first size runs from 1 to 49.5, and one of its two sections is done: 1 +
    // 0.00485 + 24.0075 = 25.01235.
    EXPECT_DOUBLE_EQ(progress.percent, 1 + 0.485 * 0.01 + 0.485 * 99 / 2);
    EXPECT_EQ(progress.stageStart, 1);
    EXPECT_EQ(progress.stageEnd, 49.5);
    EXPECT_THAT(folder.Names(), ElementsAre(L"C0ABCD45.fnt", L"T1CP45", L"x0abcd"));
    EXPECT_THAT(ListedSections(L"x0abcd"), ElementsAre(0x45));
}

TEST_F(SaveDBBitmapFontTest, AnotherThreadWatchesAndCancelsTheSecondSize)
{
    AddSize(60, L"x0next", L"c0next");
    AddIdeographs(190 * 30);

    std::vector<double> seen;
    std::thread watcher([&] {
        while (std::atomic_ref(progress.state) < kSaveFinished)
        {
            seen.push_back(std::atomic_ref(progress.percent));
            // Past 49.5 the save has left the first of its two sizes, so the cancel falls in the
            // second.
            if (seen.back() > 49.5)
                std::atomic_ref(progress.cancel) = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // EXPECT, because leaving the test here with the thread not yet joined would end the program.
    // `seen` is read only after the join.
    EXPECT_FALSE(Save());
    watcher.join();

    EXPECT_STREQ(error, "");
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(ListedSections(L"x0abcd").size(), 30u);

    // The coded font must not name a character set that was never written.
    const auto isOfSecondSize = [](const std::wstring& name) { return name.starts_with(L"C0NEXT"); };
    const std::size_t written = std::ranges::count_if(folder.Names(), isOfSecondSize);
    // Fewer than 30 shows that the cancel came before the second size was complete.
    EXPECT_LT(written, 30u);
    EXPECT_EQ(ListedSections(L"x0next").size(), written);
}

} // namespace

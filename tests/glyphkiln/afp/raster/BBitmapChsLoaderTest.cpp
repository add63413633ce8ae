#include "corelane/strings/BStrArray.h"
#include "tests/glyphkiln/afp/raster/LoadedCharSet.h"
#include "tests/support/LoadReasons.h"
#include "tests/support/Messages.h"
#include "tests/support/Texts.h"

using namespace afp;
using testing::ElementsAre;
using testing::HasSubstr;

using RasterLoad = LoadedCharSet;
using RasterEdit = LoadedCharSet;

namespace
{

std::vector<std::wstring> Names(const BBitmapChsLoader& loader)
{
    BStrArray names;
    loader.GetCharArray(names);
    return TextsOf(names);
}

} // namespace

TEST_F(RasterLoad, ReadsTheDescriptionOnFirstUse)
{
    Fields fields = TwoCharacterSet();
    Patch(fields, kBFN, 8, Join({Hex("11 62 00"), Ebcdic("024060235958"), Data(2)}));
    const BBitmapChsLoader loader = Open(fields);
    EXPECT_FALSE(loader.IsLoaded());

    const TBitmapFocaInfo& info = loader.GetFocaInfo();
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_STREQ(info.name, L"C0TEST  ");
    EXPECT_EQ(info.typeface, L"Test Sans" + std::wstring(23, L' '));
    const std::tm& time = info.creationTime;
    EXPECT_EQ(std::tie(time.tm_year, time.tm_mon, time.tm_mday, time.tm_sec), std::tuple(124, 1, 29, 58));
    EXPECT_EQ(std::tie(info.weightClass, info.widthClass, info.designFlags), std::tuple(7, 3, 0x8000));
    EXPECT_EQ(std::tie(info.nominalVerticalSize, info.minHorizontalSize, info.fgid), std::tuple(100, 48, 2304));
    EXPECT_EQ(std::tie(info.maxBoxWidth, info.maxBoxHeight, info.hasDefaultChar), std::tuple(8, 3, 0));
    EXPECT_EQ(GetPelsPerInch(info), 300);
    ASSERT_EQ(info.orientationBits, 0b0011);
    EXPECT_EQ(*info.orientations[0], (TFocaOrientation{5, 12, 6, 9, 8, 42, 21, 1, 50, -2, 16, 30, 4, 1, 2, 128, -3}));
    EXPECT_EQ(info.orientations[1]->capMHeight, 31);
    EXPECT_FALSE(info.orientations[2]);
}

TEST_F(RasterLoad, CutsAndFindsThePatterns)
{
    Fields fields = Without(Without(TwoCharacterSet(), kFNG), kEFN);
    fields.insert(fields.end(), {{kFNG, Hex("FF80 8080 E0")}, {kFNG, Hex("A0 A0 C0")}});
    BBitmapChsLoader loader = Open(fields);

    const TCharPattern* b = loader.FindCharPattern(L"LB010000");
    ASSERT_TRUE(b);
    EXPECT_EQ(std::tie(b->width, b->height, b->offset), std::tuple(3, 4, 4u));
    EXPECT_EQ(BitsOf(*b), Hex("E0 A0 A0 C0"));
    EXPECT_THAT(Values(b->metrics[0]), ElementsAre(5, 3, 1, -2, 3, 4, 3));
    EXPECT_THAT(Values(b->metrics[1]), ElementsAre(19, 2, 6, 1, 4, 14, 2));
    EXPECT_EQ(BitsOf(*loader.GetFirstPattern()), Hex("FF80 8080"));
    EXPECT_EQ(loader.FindIndex(L"LB010000"), 1);
    EXPECT_EQ(loader.FindIndex(L"lb010000"), -1);
    EXPECT_TRUE(loader.GCGIDExists(L"LA010000"));
    EXPECT_FALSE(loader.GCGIDExists(L"LA01"));
    EXPECT_FALSE(loader.FindCharPattern(static_cast<const char*>(nullptr)));
}

TEST_F(RasterLoad, TakesWhatADamagedSetStillHolds)
{
    Fields fields = TwoCharacterSet();
    Patch(fields, kFNM, 4, Hex("FFFFFFFF"));
    Patch(fields, kFNM, 12, Hex("00000005"));
    Patch(fields, kFNI, 28 + 16, Hex("0002"));
    fields.front().data.clear();
    fields.insert(fields.end() - 2, 4, fields[7]);

    const BBitmapChsLoader loader = Open(fields, L"c0mine.old.fnt");
    EXPECT_STREQ(loader.GetFocaInfo().name, L"C0MINE");
    ASSERT_THAT(Names(loader), ElementsAre(L"LA010000", L""));
    for (const TCharPattern* pattern : loader.GetCharPatterns())
        EXPECT_EQ(BitsOf(*pattern), Data(4));
    EXPECT_EQ(BitsOf(*Open(Without(TwoCharacterSet(), kFNG)).GetFirstPattern()), Data(4));
}

TEST_F(RasterLoad, SurvivesAnyCutAndAnyGroupLength)
{
    for (const Fields& sound : {TwoCharacterSet(), OldSet()})
    {
        for (std::size_t i = 0; i < sound.size(); ++i)
        {
            for (const std::size_t size : {0, 1, 9, 21})
            {
                Fields fields = sound;
                fields[i].data.resize(std::min(size, fields[i].data.size()));
                EXPECT_EQ(Open(fields).Load(m_error), fields[i].id != kFNC || size > 1) << i << ", " << size;
            }
        }
        for (const std::uint8_t length : {0, 1, 255})
        {
            Fields fields = sound;
            Patch(fields, kFNC, 15, {length, length, 0, 0, 0, length, length});
            EXPECT_TRUE(Open(fields).Load(m_error)) << m_error;
        }
    }
}

TEST_F(RasterLoad, ReadsTheOldTechnologyAndSavesItAsTheNew)
{
    Fields positionFirst = OldSet();
    std::swap(positionFirst[2], positionFirst[4]);
    for (const Fields& fields : {OldSet(), positionFirst})
    {
        const BBitmapChsLoader loader = Open(fields);
        const TBitmapFocaInfo& info = loader.GetFocaInfo();
        EXPECT_EQ(std::tie(info.patternTechnology, info.fontUseFlags, info.orientationBits), std::tuple(1, 2, 1));
        EXPECT_EQ(*info.orientations[0], (TFocaOrientation{7, 14, 6, 9, 0, 0, 0, 0, 0, 0, 16, 30, 7, 2, 2, 64, 5}));

        const TCharPattern* pattern = loader.FindCharPattern("LA010000");
        ASSERT_TRUE(pattern);
        EXPECT_EQ(std::tie(pattern->width, pattern->height), std::tuple(9, 2));
        EXPECT_EQ(BitsOf(*pattern), Hex("FF80 8080"));
        EXPECT_THAT(Values(pattern->metrics[0]), ElementsAre(14, 7, 0, 3, 9, 2, 7));
        EXPECT_EQ(Only(Save(loader), kFNC).data, Hex("01 05 00 02 00 00 0960 0960 000B 0001 1A 1C 00 000004 16 08"));
    }

    Fields boxless = OldSet();
    Patch(boxless, kFNC, 2, {4});
    Patch(boxless, kFND, 54, Hex("5A00"));
    Patch(boxless, kFNI, 0, Ebcdic(""));
    const BBitmapChsLoader loader = Open(boxless);
    EXPECT_EQ(loader.GetFirstPattern()->width, 0);
    EXPECT_TRUE(loader.GetFocaInfo().hasDefaultChar);
    EXPECT_EQ(loader.GetFocaInfo().orientationBits, 0b0101);
}

TEST_F(RasterLoad, AFailureLeavesItUnloaded)
{
    Fields outline = TwoCharacterSet();
    Patch(outline, kFNC, 1, {0x1F});
    const std::wstring invalid =
        L"Unknown error, the file '" + m_folder / L"100%s" + L"' is not a valid character set file.";
    for (const Fields& fields : {Without(TwoCharacterSet(), kFNC), Without(TwoCharacterSet(), kBFN), outline})
    {
        BBitmapChsLoader loader = Open(fields, L"100%s");
        EXPECT_FALSE(loader.Load(m_error));
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_FALSE(loader.Load(m_error));
        EXPECT_EQ(m_error, invalid);
        EXPECT_EQ(MessagesOf([&] { EXPECT_TRUE(loader.GetCharPatterns().empty()); }), invalid + L"\n");
    }

    BBitmapChsLoader loader(L"missing");
    EXPECT_EQ(MessagesOf([&] { EXPECT_EQ(loader.GetFocaInfo().orientationBits, 0); }),
              L"Open AFP file 'missing' failed.\n");
    loader.SetChsFile(Open(TwoCharacterSet()).GetChsFile());
    EXPECT_TRUE(loader.Load(m_error));
    EXPECT_STREQ(m_error, L"");
}

TEST_F(RasterLoad, SaysInFullWhyAFileInADeepFolderFails)
{
    ExpectWholeReasonsForLongPaths<BBitmapChsLoader>(m_folder, JoinFields(Without(TwoCharacterSet(), kFNC)));
}

TEST_F(RasterLoad, RefusesPatternsThatTheFileCannotHold)
{
    Fields fields = TwoCharacterSet();
    for (std::size_t group = 0; group < 64; ++group)
        Patch(fields, kFNM, 8 * group, Hex("FFFE FFFE 00000000"));
    EXPECT_FALSE(Open(fields).Load(m_error));
    EXPECT_THAT(std::wstring(m_error), HasSubstr(L"far larger than its data"));
}

TEST_F(RasterEdit, RefusedEditsChangeNothing)
{
    BBitmapChsLoader loader = Open(TwoCharacterSet());
    const TCharPattern taken = {.name = "LA010000", .metrics = {}};
    EXPECT_FALSE(loader.UpdateCharPattern(L"LA010000", &taken)) << "this edit does not load";
    EXPECT_FALSE(loader.IsLoaded());

    int index = 0;
    EXPECT_FALSE(loader.InsertChar(index, &taken));
    EXPECT_FALSE(loader.InsertChar(index, nullptr));
    EXPECT_FALSE(loader.RenameChar(L"LA010000", L"LA010000"));
    EXPECT_FALSE(loader.RenameChar(L"LA010000", L"LB010000"));
    EXPECT_FALSE(loader.RenameChar(L"LA010000", nullptr));
    EXPECT_FALSE(loader.RenameChar(L"UNKNOWN", L"NEW"));
    EXPECT_FALSE(loader.RemoveChar(L"UNKNOWN"));
    EXPECT_FALSE(loader.UpdateCharPattern(L"UNKNOWN", &taken));
    EXPECT_FALSE(loader.UpdateCharPattern(L"LA010000", nullptr));
    EXPECT_FALSE(loader.IsModified());
    EXPECT_FALSE(loader.GCGIDExists(L"NEW"));
    EXPECT_THAT(Names(loader), ElementsAre(L"LA010000", L"LB010000"));
}

TEST_F(RasterEdit, KeepsTheListAndTheNamesInStep)
{
    BBitmapChsLoader loader = Open(TwoCharacterSet());
    unsigned char bits[] = {0x40};
    TCharPattern dot = {.name = "MIDDLE", .width = 2, .height = 1, .bits = bits, .metrics = {}};
    int index = 1;
    EXPECT_TRUE(loader.InsertChar(index, &dot));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(loader.IsModified());
    EXPECT_NE(loader.FindCharPattern("MIDDLE")->bits, bits);

    std::ranges::copy("LAST", dot.name);
    index = -1;
    EXPECT_TRUE(loader.InsertChar(index, &dot));
    EXPECT_EQ(index, 4);

    EXPECT_TRUE(loader.RenameChar(L"MIDDLE", L"0123456789"));
    EXPECT_FALSE(loader.RenameChar(L"LAST", L"012345678X")) << "both are cut to the same name";
    EXPECT_FALSE(loader.GCGIDExists(L"MIDDLE"));
    EXPECT_TRUE(loader.UpdateCharPattern(L"LB010000", &dot));
    EXPECT_TRUE(loader.UpdateCharPattern(L"LB010000", loader.FindCharPattern("LB010000")));
    EXPECT_EQ(BitsOf(*loader.FindCharPattern("LB010000")), Hex("40"));
    EXPECT_TRUE(loader.RemoveChar(loader.GetFirstPattern()->name));
    EXPECT_FALSE(loader.GCGIDExists(L"LA010000"));
    EXPECT_THAT(Names(loader), ElementsAre(L"012345678", L"LB010000", L"LAST"));
    for (const TCharPattern* pattern : loader.GetCharPatterns())
        EXPECT_EQ(loader.FindCharPattern(pattern->name), pattern);
}

TEST_F(RasterEdit, CopiesShareTheSetUntilTheyReleaseIt)
{
    BBitmapChsLoader loader = Open(TwoCharacterSet());
    EXPECT_FALSE(loader.ReleaseLoader());
    ASSERT_TRUE(loader.Load(m_error));
    const BBitmapChsLoader copy = loader;
    EXPECT_TRUE(loader.RemoveChar("LA010000"));

    EXPECT_FALSE(loader.ReleaseLoader());
    loader.SetModified(false);
    EXPECT_TRUE(loader.ReleaseLoader());
    EXPECT_THAT(Names(copy), ElementsAre(L"LB010000"));
    EXPECT_THAT(Names(loader), ElementsAre(L"LA010000", L"LB010000"));
}

TEST_F(RasterEdit, UpdatesUniformExtremesOnlyByForce)
{
    const auto extremes = [](const BBitmapChsLoader& loader) {
        const TBitmapFocaInfo& info = loader.GetFocaInfo();
        const TFocaOrientation& o = *info.orientations[0];
        return std::vector{info.maxBoxWidth, info.maxBoxHeight,   o.maxBaselineOffset, o.maxAscender,
                           o.maxDescender,   o.maxBaselineExtent, o.maxCharIncrement,  o.minASpace};
    };
    const std::tuple<std::uint8_t, std::uint8_t, std::vector<int>> cases[] = {
        {0x02, 0x00, {8, 3, 5, 4, 1, 5, 0x9000, -2}},
        {0x00, 0x01, {9, 4, 5, 4, 1, 5, 99, -2}},
        {0x00, 0x02, {9, 4, 99, 99, 99, 99, 0x9000, -2}},
        {0x00, 0x04, {9, 4, 5, 4, 1, 5, 0x9000, 99}},
    };
    for (const auto& [useFlags, orientationFlags, expected] : cases)
    {
        Fields fields = TwoCharacterSet();
        Patch(fields, kFNC, 3, {useFlags});
        Patch(fields, kFNO, 4, Join({Hex("0063 0063 0000 0063"), {orientationFlags}, Data(11), Hex("0063")}));
        Patch(fields, kFNP, 6, Hex("0063 0063"));
        Patch(fields, kFNI, 8, Hex("9000"));
        BBitmapChsLoader loader = Open(fields);
        EXPECT_TRUE(loader.UpdateThreshold(false));
        EXPECT_TRUE(loader.IsModified());
        EXPECT_EQ(extremes(loader), expected);
        EXPECT_FALSE(loader.UpdateThreshold(false));
        EXPECT_TRUE(loader.UpdateThreshold(true));
        EXPECT_THAT(extremes(loader), ElementsAre(9, 4, 5, 4, 1, 5, 0x9000, -2));
    }
    EXPECT_FALSE(Open(Without(TwoCharacterSet(), kFNM)).UpdateThreshold(true));
}

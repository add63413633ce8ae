#include "tests/glyphkiln/afp/raster/LoadedCharSet.h"
#include "tests/support/Messages.h"

#include <cstdio>

using namespace afp;
using testing::ElementsAre;
using testing::StartsWith;

using RasterSave = LoadedCharSet;

namespace
{

void Append(BBitmapChsLoader& loader, TCharPattern pattern)
{
    int index = -1;
    ASSERT_TRUE(loader.InsertChar(index, &pattern));
}

} // namespace

TEST_F(RasterSave, WritesAnUntouchedSetByteForByte)
{
    Fields relative = TwoCharacterSet();
    Patch(relative, kFNC, 4, Hex("02 02 03E8 03E8"));
    Patch(relative, kFNC, 22, Hex("00 00 0960 0960"));

    Fields withDefault = TwoCharacterSet();
    for (Field& field : withDefault)
        if (field.id == kFNI)
            field.data = Join({Ebcdic(""), Data(20), field.data});

    // The n-th Font Index and Font Position group belong to the n-th orientation present, not to n quarter turns.
    Fields withGaps = TwoCharacterSet();
    Patch(withGaps, kFNO, 2, Hex("2D00"));
    Patch(withGaps, kFNO, 26 + 2, Hex("8700"));

    for (const Fields& fields : {TwoCharacterSet(), relative, withDefault, withGaps})
        EXPECT_EQ(JoinFields(Save(Open(fields))), JoinFields(fields));
    EXPECT_STREQ(m_error, L"");
}

TEST_F(RasterSave, SortsAnEditedSetInEbcdicAndReadsItBack)
{
    BBitmapChsLoader loader = Open(TwoCharacterSet());
    unsigned char bits[] = {0x80};
    Append(loader, {.name = "z", .width = 1, .height = 1, .bits = bits, .metrics = {{.increment = 3, .fnmIndex = 9}}});
    ASSERT_TRUE(loader.RenameChar(L"LA010000", L"L9010000"));
    TBitmapFocaInfo info = loader.GetFocaInfo();
    std::ranges::copy(L"C0RENAMED", info.name);
    info.orientationBits = 0b0101;

    const Fields fields = Save(loader, &info);
    EXPECT_TRUE(loader.IsModified());
    ASSERT_THAT(Ids(fields), ElementsAre(kBFN, kFND, kFNC, kFNM, kFNO, kFNP, kFNI, kFNG, kEFN));
    EXPECT_EQ(fields[0].data, Ebcdic("C0RENAME"));
    EXPECT_EQ(fields[2].U24(17), 9);
    EXPECT_EQ(fields[3].data, Hex("0000 0000 00000000  0002 0003 00000001  0008 0001 00000005"));
    EXPECT_EQ(fields[4].data.size(), 26u);
    EXPECT_EQ(fields[6].data, Join({IndexGroup("z", "0003 0000 0000 0000 0000 0000 0000 0000 0000 0000"),
                                    IndexGroup("LB010000", "0005 0003 0001 0000 0001 FFFE 0003 0004 0000 0003"),
                                    IndexGroup("L9010000", "000C 0004 FFFE 0000 0002 0001 0009 0002 0000 0005")}));
    EXPECT_EQ(fields[7].data, Hex("80  E0 A0 A0 C0  FF80 8080"));
    EXPECT_EQ(loader.FindIndex(L"z"), 2) << "the loader keeps its own order";

    const BBitmapChsLoader again(m_saved.c_str());
    ASSERT_TRUE(again.GCGIDExists(L"L9010000"));
    EXPECT_EQ(BitsOf(*again.FindCharPattern("L9010000")), Hex("FF80 8080"));
}

TEST_F(RasterSave, RefreshesTheExtremesThatAreNotUniform)
{
    // Baseline offset, increment, baseline extent, A-space, ascender, descender.
    const std::tuple<std::uint8_t, std::uint8_t, std::vector<int>> cases[] = {
        {0x00, 0x00, {40, 41, 70, -42, 30, 40}},
        {0x00, 0x07, {5, 12, 9, -2, 30, 40}},
        {0x02, 0x00, {5, 12, 9, -2, 4, 1}},
    };
    for (const auto& [useFlags, orientationFlags, expected] : cases)
    {
        Fields fields = TwoCharacterSet();
        Patch(fields, kFNC, 3, {useFlags});
        Patch(fields, kFNO, 12, {orientationFlags});
        BBitmapChsLoader loader = Open(fields);
        Append(loader, {.name = "BIG", .width = 20, .height = 20, .metrics = {{41, 30, 40, 0, -42, 0, 0, 40}}});

        const Fields saved = Save(loader);
        const Field fno = Only(saved, kFNO), fnp = Only(saved, kFNP);
        EXPECT_EQ((std::vector{fno.S16(4), fno.S16(6), fno.S16(10), fno.S16(24), fnp.S16(6), fnp.S16(8)}), expected);
        EXPECT_EQ(Only(saved, kFNC).Slice(10, 4), Hex("0008 0003"));
    }
}

TEST_F(RasterSave, CutsThePatternDataIntoFieldsOf8000)
{
    BBitmapChsLoader loader = Open(Without(Without(TwoCharacterSet(), kFNM), kFNO));
    EXPECT_THAT(Ids(Save(loader)), ElementsAre(kBFN, kFND, kFNC, kFNM, kFNO, kFNP, kEFN));

    Data bits(20000);
    std::ranges::generate(bits, [n = 0]() mutable { return n++ % 251; });
    Append(loader, {.name = "HUGE", .width = 800, .height = 200, .bits = bits.data(), .metrics = {}});
    const Fields fields = Save(loader);
    EXPECT_THAT(DataSizes(fields, kFNG), ElementsAre(8000, 8000, 4000));
    EXPECT_EQ(Joined(fields, kFNG).data, bits);
}

TEST_F(RasterSave, AFailureKeepsTheEarlierFile)
{
    BBitmapChsLoader tooMany = Open(TwoCharacterSet());
    for (int i = 0; i < 2339; ++i)
    {
        TCharPattern pattern = {.width = 1, .height = 1, .metrics = {}};
        std::snprintf(pattern.name, sizeof pattern.name, "U%d", i);
        Append(tooMany, pattern);
    }
    BBitmapChsLoader tooLarge = Open(TwoCharacterSet());
    Append(tooLarge, {.name = "HUGE", .width = 8192, .height = 16384, .metrics = {}});

    const std::wstring path = m_folder / L"C0TEST";
    for (const BBitmapChsLoader& loader : {tooMany, tooLarge})
    {
        EXPECT_FALSE(loader.SaveCharSet(path.c_str(), &loader.GetFocaInfo(), m_error));
        EXPECT_THAT(std::wstring(m_error), StartsWith(L"Write the file '" + path + L"' failed: "));
        EXPECT_EQ(FileContent(path), JoinFields(TwoCharacterSet()));
        EXPECT_THAT(m_folder.Names(), ElementsAre(L"C0TEST"));
    }
}

TEST_F(RasterSave, ReportsWhatItCannotOpen)
{
    const TBitmapFocaInfo info;
    EXPECT_EQ(
        MessagesOf([&] { EXPECT_FALSE(BBitmapChsLoader(L"missing").SaveCharSet(m_saved.c_str(), &info, m_error)); }),
        L"Open AFP file 'missing' failed.\n");
    EXPECT_STREQ(m_error, L"untouched");

    EXPECT_FALSE(Open(TwoCharacterSet()).SaveCharSet(L"no folder\\C0TEST", &info, m_error));
    EXPECT_STREQ(m_error, L"Open the character set file 'no folder\\C0TEST' failed.");
}

/*
 * Creates fonts from points, tenths of points or pixels and reads back what Windows was asked for,
 * then measures fonts of known size. Heights are negative because they give the size of the
 * characters without the internal leading. The conversions rest on a screen of 96 dots per inch,
 * where a point is 4/3 of a pixel.
 */
#include "corelane/drawing/BFontUtil.h"
#include "corelane/system/Handles.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

namespace
{

constexpr wchar_t kFace[] = L"DejaVu Sans";

/// Takes over the font.
LOGFONTW Describe(HFONT font)
{
    LOGFONTW description;
    BFontUtil::GetLogFont(UniqueFont(font).get(), description);
    return description;
}

HFONT CreateFromTenths(int tenths, HDC dc)
{
    LOGFONTW description{};
    // This creator takes its height in tenths of a point; the italic flag is set to see whether it
    // is kept.
    description.lfHeight = tenths;
    description.lfItalic = TRUE;
    return BFontUtil::CreatePointFontIndirect(&description, dc);
}

TEST(FontUtil, EachCreatorRoundsInItsOwnWay)
{
    ASSERT_EQ(GetDeviceCaps(WindowDC(), LOGPIXELSY), 96);
    // 11 points are 14.67 pixels: this creator cuts them to 14, while the one that takes tenths
    // rounds to 15.
    EXPECT_EQ(Describe(BFontUtil::CreateFontW(kFace, 11, nullptr)).lfHeight, -14);
    EXPECT_EQ(Describe(BFontUtil::CreateFontW(kFace, 11.96, nullptr)).lfHeight, -16);
    EXPECT_EQ(Describe(CreateFromTenths(110, nullptr)).lfHeight, -15);
    // 11.96 points are 15.95 pixels, cut to 15 here, although CreateFontW gives 16.
    EXPECT_EQ(Describe(BFontUtil::CreateFont2(kFace, 11.96, nullptr, true, false, false, false)).lfHeight, -15);
    // Two thirds of a pixel must not become 0, which would let Windows choose a default height.
    EXPECT_EQ(Describe(BFontUtil::CreateFont2(kFace, 0.5, nullptr, true, false, false, false)).lfHeight, -2);
    EXPECT_EQ(Describe(BFontUtil::CreateFontPx(kFace, 11, nullptr)).lfHeight, -11);
}

TEST(FontUtil, PointSizesFollowTheMappingMode)
{
    const Canvas canvas(1, 1);
    SetMapMode(canvas.Dc(), MM_ANISOTROPIC);
    // Ten units make a pixel, so 12 points are 16 pixels or 160 units. Neither the upward axis nor
    // the moved origin may change the height or its sign.
    SetWindowExtEx(canvas.Dc(), 10, -10, nullptr);
    SetViewportOrgEx(canvas.Dc(), 0, 300, nullptr);
    EXPECT_EQ(Describe(BFontUtil::CreateFontW(kFace, 12, canvas.Dc())).lfHeight, -160);
    EXPECT_EQ(Describe(CreateFromTenths(120, canvas.Dc())).lfHeight, -160);
    // CreateFont2 takes no notice of the mapping mode.
    EXPECT_EQ(Describe(BFontUtil::CreateFont2(kFace, 12, canvas.Dc(), true, false, false, false)).lfHeight, -16);
}

TEST(FontUtil, KeepsStylesAndCutsLongNames)
{
    const std::wstring longName(40, L'n');
    const LOGFONTW bold = Describe(BFontUtil::CreateFont2(longName.c_str(), 9, nullptr, false, false, true, false));
    // The field has 32 characters, one of them for the terminator.
    EXPECT_EQ(bold.lfFaceName, longName.substr(0, 31));
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(bold.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_EQ(bold.lfCharSet, DEFAULT_CHARSET);

    // The first three flags are the reverse of those above, and weight, underline and quality
    // change with them.
    const LOGFONTW underlined = Describe(BFontUtil::CreateFont2(kFace, 9, nullptr, true, true, false, false));
    EXPECT_TRUE(underlined.lfUnderline);
    EXPECT_FALSE(underlined.lfItalic);
    EXPECT_EQ(underlined.lfQuality, DEFAULT_QUALITY);
    EXPECT_TRUE(Describe(CreateFromTenths(90, nullptr)).lfItalic);
}

TEST(FontUtil, TellsAFontsSize)
{
    const UniqueFont font(BFontUtil::CreateFontPx(kFace, 14, nullptr));
    EXPECT_EQ(BFontUtil::GetFontHeight(font.get()), 14);
    // 14 * 72 / 96 = 10.5.
    EXPECT_EQ(BFontUtil::GetFontSizePt(font.get(), nullptr), 10.5);
    EXPECT_EQ(BFontUtil::GetFontHeight(nullptr), 0);

    LOGFONTW byWidth{};
    // With no height given, the size is worked out from the width: 8 * 72 / 96 = 6.
    byWidth.lfWidth = 8;
    EXPECT_EQ(BFontUtil::GetFontSizePt(UniqueFont(CreateFontIndirectW(&byWidth)).get(), nullptr), 6);
}

TEST(FontUtil, ReadsOutlineMetricsAndPutsTheOldFontBack)
{
    // At one pixel to the unit, the metrics are those of the font's own tables.
    const UniqueFont font(BFontUtil::CreateFontPx(kFace, 2048, nullptr));
    const Canvas canvas(1, 1);
    // The calls below have to select the font into this context to measure it, and each must
    // restore the previous one.
    const HGDIOBJ oldFont = GetCurrentObject(canvas.Dc(), OBJ_FONT);
    EXPECT_EQ(BFontUtil::GetFontEmHeight(font.get(), nullptr), 2048);

    int em = 0, ascent = 0, descent = 0;
    BFontUtil::GetFontEmAscent(em, ascent, descent, font.get(), canvas.Dc());
    // The descent is measured upwards from the baseline and so is negative, as is the position of
    // the underline.
    EXPECT_EQ(std::tuple(em, ascent, descent), std::tuple(2048, 1556, -492));

    double position = 0, size = 0;
    BFontUtil::GetUnderlineInfo(position, size, font.get(), canvas.Dc());
    EXPECT_EQ(std::pair(position, size), std::pair(-40.0, 90.0));
    BFontUtil::GetOverstrikeInfo(position, size, font.get(), canvas.Dc());
    EXPECT_EQ(std::pair(position, size), std::pair(530.0, 102.0));
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_FONT), oldFont);
}

TEST(FontUtil, GivesZerosWhereThereAreNoOutlineMetrics)
{
    // A recording context has no metrics on any system, whereas a bitmap font may not be installed.
    const HDC recorder = CreateMetaFileW(nullptr);
    // Starting from 1 shows that the zeros are really written.
    int em = 1, ascent = 1, descent = 1;
    BFontUtil::GetFontEmAscent(em, ascent, descent, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), recorder);
    EXPECT_EQ(std::tuple(em, ascent, descent), std::tuple(0, 0, 0));
    // Closing ends the recording context and yields a metafile, which has to be deleted in turn.
    DeleteMetaFile(CloseMetaFile(recorder));
}

} // namespace

#include "glyphkiln/preview/BRasterDrawing.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

class RasterDrawing : public testing::Test
{
protected:
    RasterDrawing()
    {
        m_info.unitsPerUnitBase = 2400;
        m_info.orientationBits = kAllOrientations;
        for (short orientation = 0; orientation < kOrientationCount; ++orientation)
            m_flag.metrics[orientation].baselineOffset = orientation;
        m_block.metrics[0].baselineOffset = 4;
    }

    void UseRelativeMetrics()
    {
        m_info.unitBase = kUnitBaseRelative;
        m_info.shapeResolutionUnits = 2400;
        m_info.nominalHorizontalSize = 120; // 40 pels to the em
        m_block.metrics[0].baselineOffset = 250;
    }

    unsigned char m_flagBits[4] = {0xFF, 0x80, 0x80, 0x00};
    unsigned char m_blockBits[8] = {0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0};
    TCharPattern m_flag = {.width = 9, .height = 2, .bits = m_flagBits, .metrics = {}};
    TCharPattern m_block = {.width = 10, .height = 4, .bits = m_blockBits, .metrics = {}};
    TBitmapFocaInfo m_info;
    Canvas m_canvas{150, 80};
    BRasterDrawing m_drawing{&m_info, m_canvas.Dc(), Canvas::kBlack};
};

} // namespace

TEST_F(RasterDrawing, TurnsClockwiseOnEveryRoad)
{
    const Canvas::Picture upright = {"#########", "#........"};
    const std::tuple<int, BRect, Canvas::Picture> cases[] = {
        {0, {15, 30, 9, 2}, upright},
        {1, {19, 29, 2, 9}, {"##", ".#", ".#", ".#", ".#", ".#", ".#", ".#", ".#"}},
        {2, {15, 28, 9, 2}, {"........#", "#########"}},
        {3, {19, 27, 2, 9}, {"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "##"}},
        {7, {15, 30, 9, 2}, upright},
        {-1, {15, 30, 9, 2}, upright},
    };
    for (const auto& [orientation, bounds, picture] : cases)
    {
        SCOPED_TRACE(orientation);
        const auto expectInk = [&] {
            EXPECT_EQ(m_canvas.InkBounds(), bounds);
            EXPECT_EQ(m_canvas.ToPicture(bounds), picture);
            m_canvas.Clear();
        };
        m_drawing.DrawHChar(&m_flag, 1.0, orientation, {10, 20, 20, 40}, 10);
        expectInk();
        m_drawing.DrawHChar(&m_flag, 0.99, orientation, {10, 21, 20, 40}, 10);
        expectInk();
        m_drawing.PrintHChar(&m_flag, {10, 20, 20, 40}, 0.25, 240, orientation);
        expectInk();
    }
}

TEST_F(RasterDrawing, ScalesTheSizeAndTheWayToTheBaseline)
{
    m_drawing.DrawHChar(&m_block, 1.5, 0, {100, 10, 40, 60}, 21);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{112, 35, 15, 6}));

    m_canvas.Clear();
    m_drawing.PrintHChar(&m_block, {100, 10, 40, 60}, 0.5, 600, 0);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{107, 30, 25, 10}));
    EXPECT_EQ(m_canvas.Pixel(107, 30), Canvas::kBlack);
}

TEST_F(RasterDrawing, ConvertsRelativeBaselineOffsets)
{
    UseRelativeMetrics();
    m_drawing.DrawHChar(&m_block, 2, 0, {0, 0, 20, 60}, 30);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{0, 40, 20, 8}));

    m_canvas.Clear();
    m_info.nominalVerticalSize = 60;
    m_drawing.PrintHChar(&m_block, {0, 0, 20, 60}, 1, 480, 0);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{0, 50, 20, 8}));
}

TEST_F(RasterDrawing, BlendsItsColourIntoWhatIsThere)
{
    unsigned char bits[] = {0x80};
    const TCharPattern edge = {.width = 2, .height = 1, .bits = bits, .metrics = {}};
    Canvas canvas(4, 2, RGB(0, 100, 200));
    BRasterDrawing drawing(nullptr, canvas.Dc(), Canvas::kBlack);
    drawing.SetColor(RGB(255, 100, 0));

    drawing.DrawHChar(&edge, 2, 0, {0, 0, 4, 2}, 0);
    const COLORREF expected[] = {RGB(255, 100, 0), RGB(191, 100, 50), RGB(64, 100, 150), RGB(0, 100, 200)};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(canvas.Pixel(x, 1), expected[x]) << x;

    for (const auto& [color, shown] : {std::pair{RGB(1, 2, 3), RGB(1, 2, 3)}, {Canvas::kWhite, RGB(254, 254, 254)}})
    {
        canvas.Clear();
        drawing.SetColor(color);
        drawing.DrawHChar(&edge, 0.99, 0, {0, 0, 2, 1}, 0);
        EXPECT_EQ(canvas.Pixel(0, 0), shown);
        EXPECT_EQ(canvas.InkCount(), 1);
    }
}

TEST_F(RasterDrawing, DrawsNothingThatHasNoSizeOrNoData)
{
    const BRect box{0, 0, 40, 40};
    const BRectD page{0, 0, 40, 40};
    for (const double scale : {0.0, 0.1, -1.0, 1e12, std::numeric_limits<double>::quiet_NaN()})
        m_drawing.DrawHChar(&m_block, scale, 0, box, 4);
    m_drawing.DrawHChar(nullptr, 1, 0, box, 20);
    m_drawing.PrintHChar(nullptr, page, 0.5, 240, 0);
    m_drawing.PrintHChar(&m_block, page, 0.5, 0, 0);
    BRasterDrawing(nullptr, m_canvas.Dc(), Canvas::kBlack).PrintHChar(&m_block, page, 0.5, 240, 0);

    m_info.orientationBits = 0b1101;
    m_drawing.PrintHChar(&m_block, page, 0.5, 240, 1);
    m_info.unitsPerUnitBase = 9;
    m_drawing.PrintHChar(&m_block, page, 0.5, 240, 0);
    EXPECT_EQ(m_canvas.InkCount(), 0);
}

TEST_F(RasterDrawing, SpendsNothingOnTheSizeThatADamagedSetClaims)
{
    const ULONGLONG start = GetTickCount64();
    constexpr unsigned short kSide = 11'000;
    std::vector<unsigned char> missingBits(PatternBytes(kSide, kSide));
    const TCharPattern blank{.width = kSide, .height = kSide, .bits = missingBits.data(), .metrics = {}};
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
    {
        m_drawing.DrawHChar(&blank, 1, orientation, {0, 0, 40, 40}, 0);
        m_drawing.PrintHChar(&blank, {0, 0, 40, 40}, 0, 240, orientation);
    }
    EXPECT_EQ(m_canvas.InkCount(), 0);

    // At one pel to the inch the block prints 30,000 dots wide; the canvas shows its top edge.
    m_info.unitsPerUnitBase = 10;
    m_block.metrics[0].baselineOffset = 0;
    m_drawing.PrintHChar(&m_block, {0, 0, 150, 80}, 0.5, 3000, 0);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{0, 40, 150, 40}));
    EXPECT_LT(GetTickCount64() - start, 15'000u);
}

TEST_F(RasterDrawing, LeaksNoGdiObject)
{
    const int before = CountGdiObjects();
    for (const double scale : {0.5, 0.99, 3.0})
    {
        BRasterDrawing drawing(&m_info, m_canvas.Dc(), Canvas::kBlack);
        drawing.DrawHChar(&m_flag, scale, 1, {0, 0, 40, 40}, 10);
        drawing.PrintHChar(&m_flag, {0, 0, 40, 40}, 0.5, 300, 2);
    }
    EXPECT_EQ(CountGdiObjects(), before);
}

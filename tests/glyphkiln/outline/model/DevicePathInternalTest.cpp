#include "glyphkiln/outline/model/DevicePath.h"

#include "tests/support/Canvas.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/OracleFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{

using DevicePath = EngineTest;

/// The contours filled as the glyph printer fills them, whole or cut to an area.
std::vector<COLORREF> Filled(const BOlContours& contours, const DeviceMap& map, std::optional<BRectD> cut)
{
    Canvas canvas(40, 40);
    SetPolyFillMode(canvas.Dc(), WINDING);
    BeginPath(canvas.Dc());
    for (const BOlContour* contour : contours)
    {
        if (cut)
            TraceClippedPath(canvas.Dc(), *contour, map, *cut);
        else
            TracePath(canvas.Dc(), *contour, map);
    }
    EndPath(canvas.Dc());
    SelectObject(canvas.Dc(), GetStockObject(BLACK_BRUSH));
    FillPath(canvas.Dc());
    return canvas.Pixels();
}

/// The pixels in which a filling differs from another, all of them on an edge of the other: they have black and white
/// neighbours there. Each one off the edge counts a thousand.
int EdgeDifferences(const std::vector<COLORREF>& filling, const std::vector<COLORREF>& other)
{
    constexpr int kSide = 40;
    const auto at = [&](int x, int y) {
        return other[std::clamp(y, 0, kSide - 1) * kSide + std::clamp(x, 0, kSide - 1)];
    };
    int count = 0;
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            if (filling[y * kSide + x] == other[y * kSide + x])
                continue;
            bool black = false;
            bool white = false;
            for (int dy = -1; dy <= 1; ++dy)
            {
                for (int dx = -1; dx <= 1; ++dx)
                {
                    black = black || at(x + dx, y + dy) == Canvas::kBlack;
                    white = white || at(x + dx, y + dy) != Canvas::kBlack;
                }
            }
            count += black && white ? 1 : 1000;
        }
    }
    return count;
}

constexpr BRectD kAroundTheCanvas{-2, -2, 44, 44};

TEST_F(DevicePath, ACutPathWindsAsTheWholeOneWhereTheCanvasShowsIt)
{
    // A box with a hole, and a box over it that winds the same way: only the hole stays blank. All three stand out of
    // the canvas, on every side between them.
    const BOlContours boxes = Contours("0,0 70,0 70,70 0,70 | 20,20 20,50 50,50 50,20 | 40,-30 90,-30 90,30 40,30");
    for (const DeviceMap map : {DeviceMap{{-10, 50}, 1}, DeviceMap{{-30, 45}, 1}, DeviceMap{{5, 70}, 0.5}})
    {
        const std::vector<COLORREF> whole = Filled(boxes, map, std::nullopt);
        EXPECT_GT(std::ranges::count(whole, Canvas::kBlack), 0);
        EXPECT_TRUE(Filled(boxes, map, kAroundTheCanvas) == whole);
    }

    // Far beyond the canvas, however long, they leave nothing.
    EXPECT_EQ(std::ranges::count(Filled(boxes, {{-1'000'000, 50}, 1}, kAroundTheCanvas), Canvas::kBlack), 0);
}

TEST_F(DevicePath, ACutPathDiffersOnlyAlongTheEdgesOfItsCurves)
{
    // An O of 70 pixels, which the canvas shows in part.
    const OracleFace font(DejaVuSansFile());
    BOlContours letter;
    letter.FromOutline(&font.Load(FT_Get_Char_Index(font, 'O'))->outline);
    ASSERT_EQ(letter.Count(), 2);
    for (const DeviceMap map : {DeviceMap{{-15, 55}, 0.045}, DeviceMap{{0, 30}, 0.03}})
    {
        const std::vector<COLORREF> whole = Filled(letter, map, std::nullopt);
        EXPECT_LE(EdgeDifferences(Filled(letter, map, kAroundTheCanvas), whole), 60);
    }
}

TEST_F(DevicePath, ScanLinesAreCountedBetweenTwoRows)
{
    // Up 100 and down again, and a curve whose control points reach 50 higher.
    const BOlContour box = Contour("0,0 10,0 10,100 0,100");
    const BOlContour arch = Contour("0,0>0,150 10,150<10,0");
    const DeviceMap map{{0, 200}, 2};
    EXPECT_DOUBLE_EQ(CrossedScanLines(box, map, -HUGE_VAL, HUGE_VAL), 400);
    EXPECT_DOUBLE_EQ(CrossedScanLines(box, map, 250, 300), 0);
    EXPECT_DOUBLE_EQ(CrossedScanLines(box, map, 150, 190), 80);
    EXPECT_DOUBLE_EQ(CrossedScanLines(arch, map, -HUGE_VAL, HUGE_VAL), 600);
    EXPECT_DOUBLE_EQ(CrossedScanLines(arch, map, -HUGE_VAL, -100), 0);
    EXPECT_DOUBLE_EQ(CrossedScanLines(arch, map, -50, 100), 300);
}

} // namespace

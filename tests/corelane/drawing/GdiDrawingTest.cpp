#include "corelane/drawing/GdiDrawing.h"
#include "corelane/system/Handles.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

namespace
{

using Picture = Canvas::Picture;

constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(GdiDrawing, LinesRoundHalfAwayFromZero)
{
    Canvas canvas(7, 5);
    SetViewportOrgEx(canvas.Dc(), 3, 3, nullptr);
    BxDrawLine(canvas.Dc(), BPointD{-2.5, -2.5}, BPointD{0.5, -2.5});
    BxDrawLine(canvas.Dc(), BPointF{2.5f, -2.4f}, BPointF{2.5f, 0.4f});
    BxDrawLine(canvas.Dc(), BPoint{2, 1}, BPoint{4, 1});
    BxDrawLines(canvas.Dc(), BPointFArray{{-3, -1}, {-3, 0.5f}, {0, 0.5f}});
    BxDrawLines(canvas.Dc(), BPointDArray{});
    EXPECT_EQ(canvas.ToPicture(), (Picture{"####...", //
                                           "......#", //
                                           "#.....#", //
                                           "#......", //
                                           "###..##"}));
}

TEST(GdiDrawing, APolygonIsFilledWithTheCurrentBrush)
{
    Canvas canvas(6, 4);
    const ScopedSelect brush(canvas.Dc(), GetStockObject(GRAY_BRUSH));
    BxPolygon(canvas.Dc(), BPointDArray{{0.5, 0}, {4, 0}, {4, 2.5}, {1, 3}});
    BxPolygon(canvas.Dc(), BPointFArray{{0, 0}});
    EXPECT_EQ(canvas.ToPicture(), (Picture{".####.", //
                                           ".#++#.", //
                                           ".#++#.", //
                                           ".####."}));
}

TEST(GdiDrawing, OutlinesIncludeTheFarEdgesAndFillsDoNot)
{
    Canvas canvas(19, 3);
    const ScopedSelect brush(canvas.Dc(), GetStockObject(GRAY_BRUSH));
    BxDrawRect(canvas.Dc(), BRect{0, 0, 2, 2}, kRed, 1);
    BxDrawRect(canvas.Dc(), BRectF{4.4f, 0, 1.4f, 1.5f}, kRed, 1);
    BxDrawRect(canvas.Dc(), {8, 0, 2, 2});
    BxDrawRectWithLines(canvas.Dc(), {12, 0, 2, 2}, {0, 1});
    BxFillRect(canvas.Dc(), {16, 0, 2, 2}, kRed);
    EXPECT_EQ(canvas.ToPicture(), (Picture{"+++.+++.###.###.++.", //
                                           "+.+.+.+.#.#.#.#.++.", //
                                           "+++.+++.###.###...."}));
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_BRUSH), GetStockObject(GRAY_BRUSH));
}

TEST(GdiDrawing, RoundedOutlineTakesTheShortWayRoundEachCorner)
{
    Canvas canvas(44, 34);
    BxDrawRectWithLines(canvas.Dc(), {2, 2, 40, 30}, {8, 6});
    EXPECT_EQ(canvas.InkBounds(), (BRect{2, 2, 41, 31}));
    for (const BPoint corner : {BPoint{2, 2}, {42, 2}, {2, 32}, {42, 32}})
        EXPECT_FALSE(canvas.HasInk(corner.x, corner.y));
    for (const BPoint side : {BPoint{22, 2}, {42, 17}, {22, 32}, {2, 17}})
        EXPECT_TRUE(canvas.HasInk(side.x, side.y));
    for (const BPoint arc : {BPoint{3, 3}, {38, 3}, {3, 28}, {38, 28}})
        EXPECT_NE(canvas.ToPicture({arc.x, arc.y, 3, 3}), Picture(3, "..."));
    EXPECT_EQ(canvas.ToPicture({6, 6, 32, 22}), Picture(22, std::string(32, '.')));

    POINT position;
    GetCurrentPositionEx(canvas.Dc(), &position);
    EXPECT_EQ(BPoint(position.x, position.y), (BPoint{2, 2}));
    EXPECT_EQ(GetArcDirection(canvas.Dc()), AD_COUNTERCLOCKWISE);
}

TEST(GdiDrawing, HatchingSurroundsTheRectangleAndRestoresTheContext)
{
    Canvas canvas(9, 8);
    SetBkColor(canvas.Dc(), RGB(1, 2, 3));
    BxHatchRect(canvas.Dc(), {2, 2, 4, 3}, 2, kRed);
    EXPECT_EQ(canvas.ToPicture(), (Picture{"+...+....", //
                                           "...+...+.", //
                                           "......+..", //
                                           ".+.......", //
                                           "+........", //
                                           "...+...+.", //
                                           "..+...+..", //
                                           "........."}));
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(GetTextColor(canvas.Dc()), Canvas::kBlack);
    EXPECT_EQ(GetBkColor(canvas.Dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(canvas.Dc()), OPAQUE);
}

TEST(GdiDrawing, RepeatedDrawingLeaksNothing)
{
    Canvas canvas(9, 9);
    const auto draw = [&] {
        BxDrawRect(canvas.Dc(), BRect{0, 0, 2, 2}, kRed, 3);
        BxFillRect(canvas.Dc(), {0, 0, 2, 2}, kRed);
        BxHatchRect(canvas.Dc(), {2, 2, 4, 3}, 2, kRed);
    };
    draw();
    const int objects = CountGdiObjects();
    draw();
    EXPECT_EQ(CountGdiObjects(), objects);

    const UniquePen pen(CreatePen(PS_SOLID, 1, kRed));
    EXPECT_EQ(CountGdiObjects(), objects + 1) << "the count would not show a leak";
}

TEST(GdiDrawing, FindsGdiPlusWithoutKeepingItLoaded)
{
    const HMODULE before = GetModuleHandleW(L"gdiplus.dll");
    EXPECT_TRUE(BxGdiPlusEnabled());
    EXPECT_EQ(GetModuleHandleW(L"gdiplus.dll"), before);
}

} // namespace

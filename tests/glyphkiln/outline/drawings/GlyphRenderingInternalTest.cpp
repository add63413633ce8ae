#include "glyphkiln/outline/drawings/GlyphRendering.h"

#include "corelane/system/Handles.h"
#include "tests/support/Canvas.h"
#include "tests/support/OracleFace.h"

#include <gtest/gtest.h>

namespace
{

using Painter = void (*)(HDC, const FT_Bitmap*, COLORREF, int, int);

void Draw(HDC dc, const FT_Bitmap* bitmap, COLORREF colour, int x, int y)
{
    const UniqueDC memoryDC(CreateCompatibleDC(dc));
    DrawGlyphBitmap(dc, bitmap, memoryDC.get(), colour, x, y);
}

constexpr Painter kPainters[] = {Draw, BlendGlyphBitmap};

TEST(GlyphRendering, GreyPixelsMixTheColourIntoTheBackground)
{
    unsigned char coverage[] = {0, 51, 255, 99};
    const FT_Bitmap bitmap{1, 3, 4, coverage, 256, FT_PIXEL_MODE_GRAY, 0, nullptr};
    for (const Painter paint : kPainters)
    {
        const COLORREF paper = RGB(200, 100, 0);
        Canvas canvas(5, 1, paper);
        paint(canvas.Dc(), &bitmap, RGB(0, 50, 250), 1, 0);
        EXPECT_EQ(canvas.Pixels(), (std::vector<COLORREF>{paper, paper, RGB(160, 90, 50), RGB(0, 50, 250), paper}));
    }
}

TEST(GlyphRendering, OneBitPixelsAreInkOrUntouchedAndOtherModesDrawNothing)
{
    unsigned char bits[] = {0xA0, 0x80, 0xFF, 0x41, 0x7F, 0xFF};
    FT_Bitmap bitmap{2, 9, 3, bits, 2, FT_PIXEL_MODE_MONO, 0, nullptr};
    for (const Painter paint : kPainters)
    {
        Canvas canvas(11, 3);
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY2;
        paint(canvas.Dc(), &bitmap, Canvas::kBlack, 0, 0);
        bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
        paint(canvas.Dc(), &bitmap, Canvas::kBlack, 1, 1);
        EXPECT_EQ(canvas.ToPicture(), (Canvas::Picture{"...........", ".#.#.....#.", "..#.....#.."}));
    }
}

} // namespace

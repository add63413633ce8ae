#include "glyphkiln/outline/drawings/GlyphRendering.h"

#include "corelane/system/Handles.h"
#include "glyphkiln/outline/model/EngineOutline.h"
#include "tests/support/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/OracleFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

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

namespace
{

struct BandCase
{
    BRect area;
    int maxPixels;
    std::vector<BRect> bands;
};

TEST(GlyphRendering, BandsCoverTheAreaInWholeRowsOfBoundedSize)
{
    const BandCase cases[] = {
        {{0, 0, 100, 25}, 1000, {{0, 0, 100, 10}, {0, 10, 100, 10}, {0, 20, 100, 5}}},
        {{-5, 7, 3, 2}, 1000, {{-5, 7, 3, 2}}},
        {{10, 0, 25, 2},
         10,
         {{10, 0, 10, 1}, {20, 0, 10, 1}, {30, 0, 5, 1}, {10, 1, 10, 1}, {20, 1, 10, 1}, {30, 1, 5, 1}}},
        {{0, 0, 0, 5}, 1000, {}},
    };
    for (const BandCase& test : cases)
        EXPECT_EQ(CutIntoBands(test.area, test.maxPixels), test.bands);

    // A page of A4 at 1200 dpi.
    const BRect page{0, 0, 9921, 14031};
    std::int64_t covered = 0;
    for (const BRect& band : CutIntoBands(page, kMaxBandPixels))
    {
        EXPECT_LE(std::int64_t{band.width} * band.height, kMaxBandPixels);
        covered += std::int64_t{band.width} * band.height;
    }
    EXPECT_EQ(covered, std::int64_t{page.width} * page.height);
}

/// Paints a bitmap of the engine's on a canvas as our painters do in black on white, from its top left corner at
/// (x, y); pixels beyond the canvas, or beyond the clip region that it has, are left out.
void PaintWhole(Canvas& canvas, const FT_Bitmap& bitmap, int x, int y)
{
    for (int row = 0; row < canvas.Height(); ++row)
    {
        for (int column = 0; column < canvas.Width(); ++column)
        {
            const int bitmapColumn = column - x;
            const int bitmapRow = row - y;
            if (bitmapColumn < 0 || bitmapRow < 0 || bitmapColumn >= static_cast<int>(bitmap.width) ||
                bitmapRow >= static_cast<int>(bitmap.rows))
                continue;
            const unsigned char* pixels = bitmap.buffer + bitmapRow * bitmap.pitch;
            const int coverage = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                                     ? pixels[bitmapColumn]
                                     : (pixels[bitmapColumn / 8] & (0x80 >> bitmapColumn % 8) ? 255 : 0);
            if (coverage != 0)
                SetPixel(canvas.Dc(), column, row, RGB(255 - coverage, 255 - coverage, 255 - coverage));
        }
    }
}

class BandedGlyphs : public EngineTest
{
protected:
    BandedGlyphs() { FT_Set_Pixel_Sizes(m_oracle, 0, 90); }

    /// The glyph as the engine loads it, turned clockwise, in 26.6 pixels; flagged as one whose contours overlap when
    /// asked.
    static const FT_Outline& Outline(const OracleFace& face, unsigned code, int quarterTurns, bool overlapping = false)
    {
        const FT_GlyphSlot slot = face.Load(FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT);
        for (FT_Vector& point : std::span(slot->outline.points, slot->outline.n_points))
            for (int turn = 0; turn < quarterTurns; ++turn)
                point = {point.y, -point.x};
        if (overlapping)
            slot->outline.flags |= FT_OUTLINE_OVERLAP;
        return slot->outline;
    }

    const FT_Outline& Outline(unsigned code, int quarterTurns) const { return Outline(m_oracle, code, quarterTurns); }

    /// What the engine renders of the whole of the glyph that it holds, placed in the cell as our painters place it.
    static void PaintEngineRendering(Canvas& canvas, const GlyphCell& cell, const OracleFace& face)
    {
        ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const BPoint64 corner = cell.Place(static_cast<int>(bitmap.width), face->glyph->bitmap_top);
        PaintWhole(canvas, bitmap, static_cast<int>(corner.x), static_cast<int>(corner.y));
    }

    void PaintEngineRendering(Canvas& canvas, const GlyphCell& cell) const
    {
        PaintEngineRendering(canvas, cell, m_oracle);
    }

    const OracleFace m_oracle{DejaVuSansFile()};
};

TEST_F(BandedGlyphs, AreTheEnginesPixelsWhateverTheBandsAndTheClip)
{
    // The glyphs stand out of the canvas on several sides; one canvas is clipped further.
    constexpr GlyphCell kCell{-5, 80, 60};
    constexpr int kBandSizes[] = {kMaxBandPixels, 97, 7};
    for (const bool clipped : {false, true})
    {
        for (const unsigned code : {0x67u, 0x40u, 0x25A0u})
        {
            for (int turns = 0; turns < 4; ++turns)
            {
                Canvas expected(72, 80);
                if (clipped)
                    IntersectClipRect(expected.Dc(), 9, 20, 50, 71);
                Outline(code, turns);
                PaintEngineRendering(expected, kCell);
                for (const GlyphInk ink : {GlyphInk::Mixed, GlyphInk::Blended})
                {
                    for (const int bandPixels : kBandSizes)
                    {
                        Canvas banded(72, 80);
                        if (clipped)
                            IntersectClipRect(banded.Dc(), 9, 20, 50, 71);
                        const FT_Outline& outline = Outline(code, turns);
                        PaintInCell(banded.Dc(), kCell, {.outline = &outline}, Canvas::kBlack, ink, bandPixels);
                        EXPECT_TRUE(banded.Pixels() == expected.Pixels())
                            << code << " turned " << turns << ", bands of " << bandPixels << ", clipped " << clipped;
                    }
                }
            }
        }
    }
}

TEST_F(BandedGlyphs, AreTheEnginesPixelsForEveryFifthGlyphOfAFont)
{
    FT_Set_Pixel_Sizes(m_oracle, 0, 17);
    constexpr GlyphCell kCell{0, 40, 28};
    for (const bool overlapping : {false, true})
    {
        for (int glyph = 0; glyph < m_oracle->num_glyphs; glyph += 5)
        {
            FT_Outline& outline = m_oracle.Load(glyph, FT_LOAD_DEFAULT)->outline;
            if (overlapping)
                outline.flags |= FT_OUTLINE_OVERLAP;
            Canvas banded(40, 40);
            PaintInCell(banded.Dc(), kCell, {.outline = &outline}, Canvas::kBlack, GlyphInk::Mixed, 31);
            Canvas expected(40, 40);
            PaintEngineRendering(expected, kCell);
            EXPECT_TRUE(banded.Pixels() == expected.Pixels()) << glyph << ", overlapping " << overlapping;
        }
    }
}

TEST_F(BandedGlyphs, AreTheEnginesPixelsForContoursThatOverlap)
{
    // The engine samples such an outline four times as finely in each direction, so that no edge pixel would be the
    // same in bands sampled as the others are. Bands of 7 pixels cut the glyph in width too; one canvas is clipped.
    constexpr GlyphCell kCell{-5, 80, 60};
    const OracleFace cubic(NimbusSansOtfFile());
    FT_Set_Pixel_Sizes(cubic, 0, 90);
    const std::pair<const OracleFace&, unsigned> glyphs[] = {{m_oracle, 0x67}, {m_oracle, 0x40}, {cubic, 0x40}};
    for (const auto& [face, code] : glyphs)
    {
        for (int turns = 0; turns < 4; ++turns)
        {
            for (const bool clipped : {false, true})
            {
                Canvas expected(72, 80);
                if (clipped)
                    IntersectClipRect(expected.Dc(), 9, 20, 50, 71);
                Outline(face, code, turns, true);
                PaintEngineRendering(expected, kCell, face);
                for (const GlyphInk ink : {GlyphInk::Mixed, GlyphInk::Blended})
                {
                    for (const int bandPixels : {kMaxBandPixels, 97, 7})
                    {
                        Canvas banded(72, 80);
                        if (clipped)
                            IntersectClipRect(banded.Dc(), 9, 20, 50, 71);
                        const FT_Outline& outline = Outline(face, code, turns, true);
                        PaintInCell(banded.Dc(), kCell, {.outline = &outline}, Canvas::kBlack, ink, bandPixels);
                        EXPECT_TRUE(banded.Pixels() == expected.Pixels())
                            << code << " turned " << turns << ", bands of " << bandPixels << ", clipped " << clipped;
                    }
                }
            }
        }
    }
}

TEST_F(BandedGlyphs, OverlappingContoursAreTheEnginesWholeRenderingUpToTheWidestThatItRenders)
{
    // At 2,400 pixels an em "@" has 4.4 million pixels. At 9,450 it is 8,169 pixels wide, next to the 8,191 up to which
    // the engine renders an overlapping outline whole. The canvases look at rows across the whole glyph and at squares
    // of it, painted in bands of several sizes.
    for (const auto& [pixelsPerEm, turns] : {std::pair{2'400, 1}, std::pair{9'450, 0}})
    {
        FT_Set_Pixel_Sizes(m_oracle, 0, pixelsPerEm);
        const UniqueOutline outline = CopyOutline(&Outline(m_oracle, '@', turns, true));
        ASSERT_EQ(FT_Render_Glyph(m_oracle->glyph, FT_RENDER_MODE_NORMAL), 0) << pixelsPerEm;
        const FT_Bitmap& whole = m_oracle->glyph->bitmap;
        const int width = static_cast<int>(whole.width);
        const int rows = static_cast<int>(whole.rows);
        const int top = m_oracle->glyph->bitmap_top;
        const BRect windows[] = {{-3, rows / 2, width + 6, 5},
                                 {width / 2 - 100, 0, 200, 150},
                                 {width / 5, rows / 3, 160, 160},
                                 {width - 120, rows - 90, 130, 100}};
        for (const BRect& window : windows)
        {
            // The glyph's pixel (window.x, window.y) falls on the canvas's top left corner.
            const GlyphCell cell{-window.x, width, top - window.y};
            Canvas expected(window.width, window.height);
            const BPoint64 corner = cell.Place(width, top);
            PaintWhole(expected, whole, static_cast<int>(corner.x), static_cast<int>(corner.y));
            for (const int bandPixels : {kMaxBandPixels, 4099, 97})
            {
                Canvas banded(window.width, window.height);
                PaintInCell(banded.Dc(), cell, {.outline = outline.get()}, Canvas::kBlack, GlyphInk::Blended,
                            bandPixels);
                EXPECT_TRUE(banded.Pixels() == expected.Pixels())
                    << pixelsPerEm << " at " << testing::PrintToString(window) << ", bands of " << bandPixels;
            }
        }
    }
}

TEST_F(BandedGlyphs, AnOverlappingOutlineWiderThanTheEngineRendersWholeIsInkedAcross)
{
    // At 9,000 pixels an em the bar is 9,000 by 360 pixels, its edges on pixel boundaries. The engine renders no
    // overlapping outline whole that is wider than 8,191 pixels. The canvas holds three rows across it.
    const ScratchFolder folder;
    const OracleFace font(OverlappingBarFont(folder));
    FT_Set_Pixel_Sizes(font, 0, 9'000);
    const unsigned bar = FT_Get_Char_Index(font, 0x25AC);
    ASSERT_NE(FT_Render_Glyph(font.Load(bar, FT_LOAD_DEFAULT), FT_RENDER_MODE_NORMAL), 0);
    const FT_Outline& outline = font.Load(bar, FT_LOAD_DEFAULT)->outline;
    ASSERT_TRUE(outline.flags & FT_OUTLINE_OVERLAP);
    for (const int bandPixels : {kMaxBandPixels, 97})
    {
        Canvas canvas(9'010, 3);
        PaintInCell(canvas.Dc(), {5, 9'000, 182}, {.outline = &outline}, Canvas::kBlack, GlyphInk::Blended, bandPixels);
        EXPECT_EQ(std::ranges::count(canvas.Pixels(), Canvas::kBlack), 9'000 * 3) << bandPixels;
        EXPECT_EQ(canvas.InkCount(), 9'000 * 3) << bandPixels;
    }
}

TEST_F(BandedGlyphs, OverlappingCurvesTooLongForTheScanConverterKeepTheirShape)
{
    // Sampled four times as finely, every curve of these outlines, 20,000 pixels wide, spans more than the scan
    // converter takes in one line, and it would take the flat ones for one. Cut into pieces, they show what the engine
    // renders of them sampled once, up to a sixteenth of full coverage, which the finer samples' rounding and
    // flattening take: read as the engine reads a contour, from midway between two controls or from a control alone,
    // through conic and cubic pairs, and back with a curve. The canvases look at strips across the curves and along the
    // glyph.
    struct Shape
    {
        const char* name;
        std::vector<std::tuple<int, int, char>> points; // in pixels, with their tags
    };
    constexpr char kOn = FT_CURVE_TAG_ON;
    constexpr char kConic = FT_CURVE_TAG_CONIC;
    constexpr char kCubic = FT_CURVE_TAG_CUBIC;
    const Shape shapes[] = {
        {"conic controls alone", {{0, 1'000, kConic}, {20'000, 2'000, kConic}, {20'000, 0, kConic}}},
        {"from a conic control",
         {{10'000, 200, kConic},
          {0, 0, kOn},
          {0, 600, kOn},
          {10'000, 800, kConic},
          {20'000, 1'000, kOn},
          {20'000, 400, kOn}}},
        {"conic pairs",
         {{0, 0, kOn},
          {0, 600, kOn},
          {5'000, 700, kConic},
          {15'000, 900, kConic},
          {20'000, 1'000, kOn},
          {20'000, 400, kOn},
          {15'000, 340, kConic},
          {5'000, 100, kConic}}},
        {"cubic pairs",
         {{0, 0, kOn},
          {0, 600, kOn},
          {6'000, 720, kCubic},
          {14'000, 700, kCubic},
          {20'000, 1'000, kOn},
          {20'000, 400, kOn},
          {14'000, 280, kCubic},
          {6'000, 120, kCubic}}},
    };
    for (const Shape& shape : shapes)
    {
        std::vector<FT_Vector> points;
        std::vector<char> tags;
        for (const auto& [x, y, tag] : shape.points)
        {
            points.push_back({x * 64, y * 64});
            tags.push_back(tag);
        }
        short end = static_cast<short>(points.size() - 1);
        const FT_Outline once{1, static_cast<short>(points.size()), points.data(), tags.data(), &end, 0};
        FT_Outline overlapping = once;
        overlapping.flags = FT_OUTLINE_OVERLAP;
        FT_BBox box{};
        FT_Outline_Get_CBox(&once, &box);
        const int top = static_cast<int>(box.yMax / 64);
        const BRect windows[] = {{-3, top / 2, 20'006, 2},
                                 {7'997, -2, 6, top + 4},
                                 {9'998, -2, 4, top + 4},
                                 {12'345, -2, 6, top + 4},
                                 {19'990, -2, 13, top + 4}};
        for (const BRect& window : windows)
        {
            const GlyphCell cell{-window.x, 20'000, top - window.y};
            Canvas expected(window.width, window.height);
            PaintInCell(expected.Dc(), cell, {.outline = &once}, Canvas::kBlack, GlyphInk::Blended);
            Canvas banded(window.width, window.height);
            PaintInCell(banded.Dc(), cell, {.outline = &overlapping}, Canvas::kBlack, GlyphInk::Blended);
            EXPECT_GT(expected.InkCount(), 0) << shape.name;
            const std::vector<COLORREF> mine = banded.Pixels();
            const std::vector<COLORREF> engines = expected.Pixels();
            int farthest = 0;
            for (std::size_t pixel = 0; pixel < mine.size(); ++pixel)
                farthest = std::max(farthest, std::abs(GetRValue(mine[pixel]) - GetRValue(engines[pixel])));
            EXPECT_LE(farthest, 16) << shape.name << " at " << testing::PrintToString(window);
        }
    }
}

TEST_F(BandedGlyphs, AGlyphAsLargeAsTheEngineRendersWholeIsPaintedWhereTheCanvasShowsIt)
{
    // A slanted square, 32,053 pixels wide at 40,000 pixels an em: its middle comes out inked. At 60,000 the engine's
    // scan converter would run for many minutes on its slanted edges; nothing is painted.
    // Flagged as overlapping, it is sampled four times as finely, and its slanted edges would be too long for the scan
    // converter in one piece.
    for (const auto& [pixelsPerEm, inked] : {std::pair{40'000, 64 * 64}, std::pair{60'000, 0}})
    {
        for (const bool overlapping : {false, true})
        {
            FT_Set_Pixel_Sizes(m_oracle, 0, pixelsPerEm);
            FT_Outline& square = m_oracle.Load(FT_Get_Char_Index(m_oracle, 0x25A0), FT_LOAD_DEFAULT)->outline;
            const FT_Matrix slant{0x10000, 0x10000 / 20, 0, 0x10000};
            FT_Outline_Transform(&square, &slant);
            if (overlapping)
                square.flags |= FT_OUTLINE_OVERLAP;
            FT_BBox box{};
            FT_Outline_Get_CBox(&square, &box);
            Canvas canvas(64, 64);
            PaintInCell(canvas.Dc(), {0, 64, 32 + static_cast<int>((box.yMax + box.yMin) / 128)}, {.outline = &square},
                        Canvas::kBlack, GlyphInk::Blended);
            EXPECT_EQ(std::ranges::count(canvas.Pixels(), Canvas::kBlack), inked)
                << pixelsPerEm << ", overlapping " << overlapping;
        }
    }
}

TEST_F(BandedGlyphs, AReadyBitmapIsPaintedAsAWhole)
{
    for (const FT_Render_Mode mode : {FT_RENDER_MODE_MONO, FT_RENDER_MODE_NORMAL})
    {
        const FT_GlyphSlot slot = m_oracle.Load(FT_Get_Char_Index(m_oracle, '@'), FT_LOAD_DEFAULT);
        FT_Render_Glyph(slot, mode);
        FT_Bitmap upward = slot->bitmap;
        std::vector<unsigned char> rows;
        for (int row = static_cast<int>(upward.rows) - 1; row >= 0; --row)
            rows.insert(rows.end(), upward.buffer + row * upward.pitch, upward.buffer + (row + 1) * upward.pitch);
        upward.buffer = rows.data();
        upward.pitch = -upward.pitch;

        for (const GlyphInk ink : {GlyphInk::Mixed, GlyphInk::Blended})
        {
            Canvas whole(72, 80);
            const UniqueDC memoryDC(CreateCompatibleDC(whole.Dc()));
            const BPoint64 corner = GlyphCell{-5, 80, 60}.Place(static_cast<int>(slot->bitmap.width), slot->bitmap_top);
            const int x = static_cast<int>(corner.x);
            const int y = static_cast<int>(corner.y);
            if (ink == GlyphInk::Mixed)
                DrawGlyphBitmap(whole.Dc(), &slot->bitmap, memoryDC.get(), RGB(9, 99, 199), x, y);
            else
                BlendGlyphBitmap(whole.Dc(), &slot->bitmap, RGB(9, 99, 199), x, y);
            for (const FT_Bitmap* bitmap : std::array<const FT_Bitmap*, 2>{&slot->bitmap, &upward})
            {
                for (const int bandPixels : {kMaxBandPixels, 5})
                {
                    Canvas banded(72, 80);
                    PaintInCell(banded.Dc(), {-5, 80, 60}, {.bitmap = bitmap, .top = slot->bitmap_top}, RGB(9, 99, 199),
                                ink, bandPixels);
                    EXPECT_TRUE(banded.Pixels() == whole.Pixels()) << mode << ", bands of " << bandPixels;
                }
            }
        }
    }
}

} // namespace

/*
 * Draws and measures glyphs with BFontDrawing on small in-memory canvases and compares the pixels
 * with FreeType's rendering, with another drawing or with computed positions. The drawing methods
 * share one signature, so tests loop over member pointers and put each method through the same
 * check. For glyphs far larger than a canvas, the position is chosen so that the canvas lies
 * wholly inside or just outside the ink, which makes the expected count all or nothing. Tests that
 * add to the GCGID table take their entry out again.
 */
#include "glyphkiln/preview/BFontDrawing.h"

#include "corelane/system/Handles.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/outline/drawings/BTTFDrawing.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/GlyphPictures.h"
#include "tests/support/Messages.h"
#include "tests/support/SfntBuilder.h"

#include <functional>
#include <utility>

namespace
{

using DrawMember = void (BFontDrawing::*)(HDC, int, int, int, unsigned, const wchar_t*) const;

constexpr DrawMember kRenderers[] = {&BFontDrawing::CharOutHCenter, &BFontDrawing::PrintHCenter};
// PrintHCenter2 is in this list alone because it fills an outline that keeps its first size and
// stays black, so it can't take part in the checks of later sizes and colours.
constexpr DrawMember kAllDrawers[] = {kRenderers[0], kRenderers[1], &BFontDrawing::PrintHCenter2};
constexpr int kSide = 120;
constexpr int kMiddle = kSide / 2;
constexpr unsigned kUnmapped = 0x4E00;

class FontDrawing : public EngineTest
{
protected:
    // The glyph is centred in a span that starts at x = 7 and is 101 wide. Each call gets a fresh
    // canvas, so two results can be compared as whole pictures.
    static std::vector<COLORREF> Drawn(const BFontDrawing& drawing, DrawMember draw, unsigned code,
                                       const wchar_t* gcgid = nullptr)
    {
        Canvas canvas(kSide, kSide);
        (drawing.*draw)(canvas.Dc(), 7, 101, kMiddle, code, gcgid);
        return canvas.Pixels();
    }

    BFontDrawing m_drawing{DejaVuSansFile().c_str(), 0, 24, 144};
};

TEST_F(FontDrawing, RendersWhatTheEngineRendersInEveryRotation)
{
    const OracleFace oracle(DejaVuSansFile());
    // 24 points at 144 dpi are 24 * 144 / 72 = 48 pixels to the em, the size of m_drawing.
    FT_Set_Pixel_Sizes(oracle, 0, 48);
    for (int turns = 0; turns < 4; ++turns)
    {
        Canvas expected(kSide, kSide);
        PaintOracleGlyph(expected, oracle, FT_Get_Char_Index(oracle, 'g'), turns, 7, 101, kMiddle);
        m_drawing.SetRotation(static_cast<ERotation>(turns));
        for (const DrawMember draw : kRenderers)
            EXPECT_TRUE(Drawn(m_drawing, draw, 'g') == expected.Pixels()) << turns;
    }
}

TEST_F(FontDrawing, AGlyphAsLargeAsThePageInksAllThatTheDeviceShowsOfIt)
{
    // U+25A0 fills 186 to 1749 by -252 to 1316 of a 2048-unit em: 7,632 pixels a side at 600 points and 1200 dpi. The
    // canvas lies in its middle.
    constexpr unsigned kBlackSquare = 0x25A0;
    for (const double pointSize : {300.0, 600.0, 2'000.0})
    {
        const BFontDrawing drawing(DejaVuSansFile().c_str(), 0, pointSize, 1200);
        const double pixelsPerUnit = pointSize * 1200 / 72 / 2048;
        // The square's middle is (1316 - 252) / 2 = 532 units above the baseline, so the baseline
        // goes that far below the canvas's middle row, 32. At 600 points these are 2,597 pixels.
        const int baseline = 32 + static_cast<int>(pixelsPerUnit * (1316 - 252) / 2);
        for (const DrawMember draw : kRenderers)
        {
            Canvas canvas(64, 64);
            (drawing.*draw)(canvas.Dc(), 0, 64, baseline, kBlackSquare, nullptr);
            EXPECT_EQ(std::ranges::count(canvas.Pixels(), Canvas::kBlack), 64 * 64) << pointSize;
        }
    }
}

TEST_F(FontDrawing, AnOverlappingBarWiderThanTheEngineRendersWholeIsPrinted)
{
    // Two boxes that overlap make a bar of 1000 by 40 units: 9,000 by 360 pixels at 270 points and 2400 dpi, wider
    // than the engine renders an overlapping outline whole. The canvas lies in its middle.
    const ScratchFolder folder;
    const BFontDrawing drawing(OverlappingBarFont(folder).c_str(), 0, 270, 2400);
    for (const DrawMember draw : kRenderers)
    {
        // At 9 pixels a unit, a left edge of 32 - 9,000 / 2 = -4,468 and a baseline of 32 + 360 /
        // 2 = 212 put the middle of the bar on the middle of the canvas.
        Canvas canvas(64, 64);
        (drawing.*draw)(canvas.Dc(), -4'468, 9'000, 212, 0x25AC, nullptr);
        EXPECT_EQ(std::ranges::count(canvas.Pixels(), Canvas::kBlack), 64 * 64);
    }
}

TEST_F(FontDrawing, AFlatCurvedOverlappingBarIsPrintedAtAnySize)
{
    // The bar's long edges are curves whose control points lie on the line, so the scan converter takes each for one
    // line: sampled four times as finely, at 9,000 pixels an em it spans 36,000 of the converter's pixels, and at
    // 24,000 pixels 96,000. A caller may pass the same bar drawn with cubic curves, the last of them closing the
    // contour. One canvas lies in the middle of the bar, which spans 10 to 30 units there; one lies just above it.
    const ScratchFolder folder;
    const std::wstring font = FlatCurvedBarFont(folder);
    // Both long edges rise 20 units over a length of 1000, and their control points at 300 and 700
    // lie on them: 20 + 300 / 50 = 26. The last two points belong to the curve that returns to the
    // first point.
    FT_Vector points[] = {{0, 0}, {0, 20}, {300, 26}, {700, 34}, {1000, 40}, {1000, 20}, {700, 14}, {300, 6}};
    char tags[] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_CUBIC, FT_CURVE_TAG_CUBIC,
                   FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_CUBIC, FT_CURVE_TAG_CUBIC};
    short ends[] = {7};
    FT_Outline cubic{1, 8, points, tags, ends, FT_OUTLINE_OVERLAP};
    BTTFDrawing outlines;
    ASSERT_TRUE(outlines.LoadFile(font.c_str(), 0, 270, 2400));
    for (const int pixelsPerUnit : {9, 24})
    {
        // An em of 1000 units at 2400 dpi.
        const double pointSize = 30.0 * pixelsPerUnit;
        const BFontDrawing drawing(font.c_str(), 0, pointSize, 2400);
        // HCenterOutline draws at the size of this object, so it has to follow the size of the new
        // drawing on each pass.
        outlines.SetPointSize(pointSize, 2400);
        const int width = 1000 * pixelsPerUnit;
        const int x = 32 - width / 2;
        const std::pair<const char*, std::function<void(HDC, int)>> printers[] = {
            {"PrintHCenter", [&](HDC dc, int y) { drawing.PrintHCenter(dc, x, width, y, 0x25AC, nullptr); }},
            {"HCenterOutline", [&](HDC dc, int y) { outlines.HCenterOutline(dc, x, width, y, &cubic); }},
        };
        for (const auto& [name, print] : printers)
        {
            Canvas inside(64, 64);
            // Halfway along, the bar's middle is 20 units above the baseline, so this baseline
            // brings it to row 32.
            print(inside.Dc(), 20 * pixelsPerUnit + 32);
            EXPECT_EQ(std::ranges::count(inside.Pixels(), Canvas::kBlack), 64 * 64) << name << " at " << width;
            Canvas above(64, 64);
            // The bar's upper edge comes to row 66 here, while the canvas ends with row 63.
            print(above.Dc(), 30 * pixelsPerUnit + 2 + 64);
            EXPECT_EQ(above.InkCount(), 0) << name << " at " << width;
        }
    }
}

TEST_F(FontDrawing, ARecordingThatCannotTellWhatItShowsGetsTheWholeGlyph)
{
    for (const DrawMember draw : {kRenderers[1], kAllDrawers[2]})
    {
        const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        (m_drawing.*draw)(recorder, 7, 101, kMiddle, 'g', nullptr);
        const HENHMETAFILE recording = CloseEnhMetaFile(recorder);
        // The header's bounds include their last row and column but a RECT leaves them out, hence
        // the 1 added below. Playing into this same rectangle keeps the picture in its place.
        ENHMETAHEADER header{};
        GetEnhMetaFileHeader(recording, sizeof header, &header);
        const RECT bounds{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1,
                          header.rclBounds.bottom + 1};

        Canvas played(kSide, kSide);
        PlayEnhMetaFile(played.Dc(), recording, &bounds);
        DeleteEnhMetaFile(recording);
        Canvas direct(kSide, kSide);
        (m_drawing.*draw)(direct.Dc(), 7, 101, kMiddle, 'g', nullptr);
        // Played back, the picture may be a little larger.
        EXPECT_GT(direct.InkCount(), 300);
        EXPECT_GE(played.InkCount(), direct.InkCount());
    }
}

TEST_F(FontDrawing, AnUnmappedCharacterIsFoundThroughItsGcgid)
{
    // The first value is passed over although the font has an A, and the second has no glyph, so
    // kUnmapped has to come out as B.
    BGCGIDHelper::m_mapGid2Unicodes[L"Z"] = {'A', kUnmapped + 1, 'B', 'C'};
    for (const DrawMember draw : kAllDrawers)
    {
        EXPECT_TRUE(Drawn(m_drawing, draw, 'D', L"Z") == Drawn(m_drawing, draw, 'D'));
        EXPECT_TRUE(Drawn(m_drawing, draw, kUnmapped, L"Z") == Drawn(m_drawing, draw, 'B'));
        // A glyph name does the same service as a GCGID.
        EXPECT_TRUE(Drawn(m_drawing, draw, kUnmapped, L"ampersand") == Drawn(m_drawing, draw, '&'));
        for (const wchar_t* unknown : {L"", L"XX990000"})
            EXPECT_TRUE(Drawn(m_drawing, draw, kUnmapped, unknown) == Drawn(m_drawing, draw, kUnmapped));
        // A character that can't be found still leaves a visible mark, unlike a space.
        EXPECT_FALSE(Drawn(m_drawing, draw, kUnmapped) == Drawn(m_drawing, draw, ' '));
    }
    BGCGIDHelper::m_mapGid2Unicodes.erase(L"Z");
}

TEST_F(FontDrawing, ASymbolFontIsDrawnByItsOwnCodes)
{
    const ScratchFolder folder;
    SfntBuilder font(FileContent(DejaVuSansFile()));
    // The font's one character map is now a symbol map, platform 3 and encoding 0, in which code
    // F041 leads to the glyph of g.
    font.tables["cmap"] = CmapTable(3, 0, 0xF041, {FT_Get_Char_Index(OracleFace(DejaVuSansFile()), 'g')});
    const BFontDrawing symbols(folder.Write(L"symbol.ttf", font.Build()).c_str(), 0, 24, 144);
    EXPECT_TRUE(Drawn(symbols, kRenderers[0], 0xF041) == Drawn(m_drawing, kRenderers[0], 'g'));
}

TEST_F(FontDrawing, TheFilledOutlineIgnoresLaterSizesAndTheColour)
{
    m_drawing.SetPointSize(10);
    m_drawing.SetColor(RGB(0, 0, 200));
    Canvas canvas(kSide, kSide);
    m_drawing.PrintHCenter2(canvas.Dc(), 10, 100, 100, 'F', nullptr);
    // The F is still 35 pixels high, as at the 48 pixels an em given on construction, and stands
    // on the baseline: 65 + 35 = 100.
    EXPECT_EQ(canvas.InkBounds(), (BRect{50, 65, 20, 35}));
    EXPECT_EQ(canvas.Pixel(51, 90), Canvas::kBlack);

    m_drawing.SetPointSize(48);
    for (const DrawMember draw : kRenderers)
        EXPECT_GT(std::ranges::count(Drawn(m_drawing, draw, 'F'), RGB(0, 0, 200)), 100);
}

TEST_F(FontDrawing, Measures)
{
    const int screenDpi = GetDeviceCaps(WindowDC(), LOGPIXELSY);
    EXPECT_EQ(m_drawing.MeasureChar('F'), (BSize{28, 35}));
    // A resolution of 0 stands for that of the screen. At 96 dpi these are 36 points, again 48
    // pixels to the em.
    EXPECT_EQ(BFontDrawing(DejaVuSansFile().c_str(), 0, 48.0 * 72 / screenDpi, 0).MeasureChar('F'), (BSize{28, 35}));
    m_drawing.SetPointSize(96);
    EXPECT_EQ(m_drawing.MeasureChar('F'), (BSize{55, 70}));
    // MeasureChar gives the same for 48.9 as for 48, whereas the box below keeps the fraction and
    // scales it by the screen's resolution: 65.2 at 96 dpi.
    m_drawing.SetPixelSize(48.9);
    EXPECT_EQ(m_drawing.MeasureChar('F'), (BSize{28, 35}));

    double baseline = 0;
    m_drawing.SetRotation(ERotation::Quarter);
    EXPECT_DOUBLE_EQ(m_drawing.GetBoxPxSize(baseline).height, 48.9 * screenDpi / 72);
    // The baseline is the font's descent, 483 of 2048 units, at the size of the box.
    EXPECT_DOUBLE_EQ(baseline, 48.9 * screenDpi / 72 * 483 / 2048);
}

TEST_F(FontDrawing, ACopyOutlivesItsSource)
{
    const ScratchFolder folder;
    SfntBuilder font(FileContent(DejaVuSansFile()));
    font.tables["head"].replace(44, 2, Words({3})); // bold and italic
    // With this table gone, the style can only come from the two bytes changed in the head table.
    font.tables.erase("OS/2");
    {
        // The source is destroyed at the end of this block, so the checks after it show whether
        // the copy holds a face, size and colour of its own.
        BFontDrawing source(folder.Write(L"styled.ttf", font.Build()).c_str(), 0, 96, 72);
        source.SetColor(RGB(1, 2, 3));
        m_drawing = BFontDrawing(source);
    }
    EXPECT_EQ(m_drawing.GetStyle(), 3u);
    EXPECT_EQ(m_drawing.GetGlyphs(), 6253);
    EXPECT_EQ(m_drawing.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(m_drawing.MeasureChar('F'), (BSize{55, 70}));
}

TEST_F(FontDrawing, WithoutAFaceItWarnsAndDrawsNothing)
{
    const auto blank = Drawn(m_drawing, kRenderers[0], ' ');
    // One point at 1 dpi is 1/72 of a pixel. The face loads but refuses that size, so the drawing
    // stays valid; a missing file leaves it without a face.
    EXPECT_EQ(MessagesOf([&] { m_drawing = BFontDrawing(DejaVuSansFile().c_str(), 0, 1, 1); }),
              L"Text engine initialize the font size failed\n");
    EXPECT_TRUE(m_drawing.IsValid());
    EXPECT_EQ(MessagesOf([&] { m_drawing = BFontDrawing(L"missing.ttf", 0, 24, 96); }),
              L"Text engine initialize the font face failed\n");
    EXPECT_FALSE(m_drawing.IsValid());

    m_drawing.SetPointSize(30);
    m_drawing.SetPixelSize(30);
    m_drawing.SetRotation(ERotation::Half);
    double baseline = 1;
    EXPECT_EQ(m_drawing.GetBoxPxSize(baseline), BSizeD{});
    EXPECT_EQ(m_drawing.MeasureChar('F'), BSize{});
    EXPECT_EQ(m_drawing.GetGlyphs() + m_drawing.GetStyle(), 0u);
    for (const DrawMember draw : kAllDrawers)
        EXPECT_TRUE(Drawn(m_drawing, draw, 'F', L"F") == blank);
}

TEST_F(FontDrawing, DrawingLeaksNoGdiObject)
{
    // m_drawing exists by now, and the canvases made by Drawn are gone before the second count, so
    // a difference would come from the drawing itself. The space adds a glyph without ink.
    const int before = CountGdiObjects();
    for (const DrawMember draw : kAllDrawers)
        for (const unsigned code : {'F', ' ', 'g'})
            Drawn(m_drawing, draw, code);
    EXPECT_EQ(CountGdiObjects(), before);
}

} // namespace

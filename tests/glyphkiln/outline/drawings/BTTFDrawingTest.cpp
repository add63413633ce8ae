/*
 * Tests the drawing of scalable fonts against a second FreeType face, the oracle. A test draws on
 * a small canvas and compares all of its pixels with those painted from the oracle, or turns
 * contours into text and compares that. The fixture sets both to the same size, so a test that
 * resizes the drawing has to resize the oracle too before it compares again. The later tests go on
 * to edits, the clipboard, undo, printing, and loads that fail or replace an earlier font.
 */
#include "glyphkiln/outline/drawings/BTTFDrawing.h"

#include "corelane/strings/BStr2StrMapExt.h"
#include "corelane/system/Handles.h"
#include "corelane/undo/BUndoUtil.h"
#include "glyphkiln/outline/drawings/TUndoGlyph.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/GlyphPictures.h"
#include "tests/support/Messages.h"
#include "tests/support/SfntBuilder.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{

using testing::HasSubstr;

constexpr int kGlyphF = 41; // of DejaVu Sans; no turn or mirror image of it looks the same
constexpr int kSide = 120;
constexpr int kMiddle = kSide / 2;
constexpr const char* kTriangle = "0,0 500,0>600,100 400,700<250,700";

// Takes a glyph out of a drawing with contours and an advance already filled in, so a test sees
// whether the call replaces them.
struct LentGlyph
{
    BOlContours contours = Contours("1,1 2,2");
    int advance = -1;
    std::vector<TDoubleInt> hHints;
    std::vector<TDoubleInt> vHints;
    // Must stay the last member: its initialiser calls `GetContours`, which writes into the
    // members above, and these have to be constructed first.
    bool hinted;

    LentGlyph(BOlDrawing& drawing, int glyph) : hinted(drawing.GetContours(glyph, contours, advance, hHints, vHints)) {}
};

class TtfDrawing : public EngineTest
{
protected:
    TtfDrawing()
    {
        EXPECT_TRUE(m_drawing.LoadFile(DejaVuSansFile().c_str(), 0, 24, 144));
        // 24 points at 144 dpi are 48 pixels.
        FT_Set_Pixel_Sizes(m_oracle, 0, 48);
    }

    // Loads DejaVu Sans again after `change` has altered its tables, in place of the font that the
    // fixture loaded.
    void LoadChanged(const std::function<void(SfntBuilder&)>& change)
    {
        SfntBuilder font(FileContent(DejaVuSansFile()));
        change(font);
        ASSERT_TRUE(m_drawing.LoadFile(m_folder.Write(L"changed.ttf", font.Build()).c_str(), 0, 24, 144));
    }

    std::string OriginalContours(int glyph) const
    {
        BOlContours contours;
        contours.FromOutline(&m_oracle.Load(glyph)->outline);
        return TextOf(contours);
    }

    static std::vector<COLORREF> Drawn(const std::function<void(HDC)>& draw)
    {
        Canvas canvas(kSide, kSide);
        draw(canvas.Dc());
        return canvas.Pixels();
    }

    std::vector<COLORREF> Expected(int glyph, int turns, int x, int width, FT_Int32 flags = FT_LOAD_DEFAULT) const
    {
        Canvas canvas(kSide, kSide);
        PaintOracleGlyph(canvas, m_oracle, glyph, turns, x, width, kMiddle, flags);
        // Without this, an empty reference would match a drawing that paints nothing.
        EXPECT_GT(canvas.InkCount(), 100);
        return canvas.Pixels();
    }

    ScratchFolder m_folder;
    OracleFace m_oracle{DejaVuSansFile()};
    BTTFDrawing m_drawing;
};

TEST_F(TtfDrawing, GlyphsLandOnTheRightPixelsInEveryRotation)
{
    for (int turns = 0; turns < 4; ++turns)
    {
        SCOPED_TRACE(turns);
        m_drawing.SetRotation(static_cast<ERotation>(turns));
        // The odd width puts the centre of the cell between two pixels, so the rounding has to
        // agree as well.
        const auto expected = Expected(kGlyphF, turns, 7, 101);
        EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterGlyph(dc, 7, 101, kMiddle, kGlyphF); }) == expected);
        EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterGlyph(dc, 7, 101, kMiddle, "F"); }) == expected);
        EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterChar(dc, 7, 101, kMiddle, 'F'); }) == expected);
    }
}

TEST_F(TtfDrawing, AGlyphOverhangsANarrowCellAndAMissingOneIsGlyphZero)
{
    const auto expected = Expected(0, 0, 50, 4);
    // A negative index and an unknown name fall back to glyph 0, while an index beyond the last
    // glyph draws nothing.
    EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterGlyph(dc, 50, 4, kMiddle, -5); }) == expected);
    EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterGlyph(dc, 50, 4, kMiddle, "no such name"); }) == expected);
    EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterGlyph(dc, 50, 4, kMiddle, 99999); }) == Drawn([](HDC) {}));
}

TEST_F(TtfDrawing, AnOutlineIsRenderedAtTheCurrentSize)
{
    const std::unique_ptr<TOlOutline> glyph(m_drawing.GetNewOutlineInfo(kGlyphF));
    const auto draw = [&](HDC dc) { m_drawing.HCenterOutline(dc, 0, kSide, kMiddle, glyph->outline); };
    // The outline carries no instructions of the font, so the reference is rendered without
    // hinting.
    EXPECT_TRUE(Drawn(draw) == Expected(kGlyphF, 0, 0, kSide, FT_LOAD_NO_HINTING));

    // With 0 for the resolution the drawing takes that of the screen, which the oracle is given
    // explicitly. FreeType counts the size in 1/64 point.
    m_drawing.SetPointSize(24, 0);
    FT_Set_Char_Size(m_oracle, 0, 24 * 64, 0, GetDeviceCaps(WindowDC(), LOGPIXELSY));
    EXPECT_TRUE(Drawn(draw) == Expected(kGlyphF, 0, 0, kSide, FT_LOAD_NO_HINTING));
}

TEST_F(TtfDrawing, DrawsGlyphsOfAnySizeAsFarAsTheDeviceShowsThem)
{
    // At 144 dpi the F stands 1.46 pixels a point high. The canvas shows the middle of its top arm, which at 10,000
    // points is 20,000 pixels wide and 14,580 high.
    const std::unique_ptr<TOlOutline> glyph(m_drawing.GetNewOutlineInfo(kGlyphF));
    // The lambdas hold this by reference, so each size sets it anew before they run.
    int baseline = 0;
    const std::function<void(HDC)> draws[] = {
        [&](HDC dc) { m_drawing.HCenterGlyph(dc, 0, kSide, baseline, kGlyphF); },
        [&](HDC dc) { m_drawing.HCenterChar(dc, 0, kSide, baseline, 'F'); },
        [&](HDC dc) { m_drawing.HCenterOutline(dc, 0, kSide, baseline, glyph->outline); },
    };
    for (const double pointSize : {2'000.0, 10'000.0})
    {
        m_drawing.SetPointSize(pointSize, 144);
        // Puts the top of the F near the middle of the canvas: at 2,000 points it is 2,916 pixels
        // high and the baseline is at 2,980, so the ink starts at about row 64.
        baseline = static_cast<int>(1.46 * pointSize) + kMiddle;
        for (const auto& draw : draws)
        {
            const std::vector<COLORREF> drawn = Drawn(draw);
            // Asks for half of the lower half, 3,600 pixels; the first pixel lies above the arm
            // and must stay white.
            EXPECT_GT(std::ranges::count(drawn, Canvas::kBlack), kSide * kMiddle / 2) << pointSize;
            EXPECT_EQ(drawn.front(), Canvas::kWhite) << pointSize;
        }
    }
}

TEST_F(TtfDrawing, PrintsInBlackAtThePrintSizeAndDrawsInItsColour)
{
    // At 1/16 pixel a unit. The F lies from 201 to 1059 and is 1493 high.
    m_drawing.SetColor(RGB(200, 0, 0));
    // 16 points at 576 dpi are 128 pixels for an em of 2048 units.
    ASSERT_TRUE(m_drawing.BeginPrint(16, 576));
    Canvas canvas(kSide, kSide);
    m_drawing.PrintHCenter(canvas.Dc(), 10, 100, 110, kGlyphF);
    // Left, top, width and height. The ink itself is centred, not the advance: 858 units are 53.6
    // pixels, which around 60 start at 33. The bottom, 17 + 93, is the baseline.
    EXPECT_EQ(canvas.InkBounds(), (BRect{33, 17, 54, 93}));
    EXPECT_EQ(canvas.Pixel(35, 100), Canvas::kBlack);

    const std::unique_ptr<TOlOutline> glyph(m_drawing.GetNewOutlineInfo(kGlyphF));
    // The rotation must not affect a printed outline, which is to match the upright glyph above,
    // but it does turn a printed glyph.
    m_drawing.SetRotation(ERotation::Quarter);
    EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.PrintHOutline(dc, 10, 100, 110, glyph->outline); }) == canvas.Pixels());
    canvas.Clear();
    m_drawing.PrintHCenter(canvas.Dc(), 10, 100, 10, kGlyphF);
    // After the quarter turn the old left edge is on top, 201 / 16 pixels below the baseline at
    // 10, and the height of the glyph has become its width.
    EXPECT_EQ(canvas.InkBounds(), (BRect{13, 23, 94, 53}));

    EXPECT_THAT(Drawn([&](HDC dc) { m_drawing.HCenterChar(dc, 0, kSide, kMiddle, 'F'); }),
                testing::Contains(RGB(200, 0, 0)));
}

TEST_F(TtfDrawing, AGdiCharacterIsCentredOnTheBaseline)
{
    Canvas canvas(kSide, kSide);
    const UniqueFont font(CreateFontW(-40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, L"DejaVu Sans"));
    // Declared after the font, so that the font is out of the device context before it is deleted.
    const ScopedSelect selection(canvas.Dc(), font.get());
    BOlDrawing::WinHCenterChar(canvas.Dc(), 20, 80, 70, 'H');
    EXPECT_NEAR(canvas.InkBounds().Center().x, 60, 1);
    // The H has no descender, so its ink ends at the baseline. The text alignment must be back at
    // its default afterwards.
    EXPECT_EQ(canvas.InkBounds().Bottom(), 70);
    EXPECT_EQ(GetTextAlign(canvas.Dc()), UINT{TA_TOP});
}

TEST_F(TtfDrawing, DrawingLeaksNoGdiObject)
{
    Canvas canvas(kSide, kSide);
    const std::unique_ptr<TOlOutline> glyph(m_drawing.GetNewOutlineInfo(kGlyphF));
    const auto drawAll = [&] {
        double baseline = 0;
        m_drawing.GetBoxPxSize(baseline);
        m_drawing.HCenterChar(canvas.Dc(), 0, kSide, kMiddle, ' ');
        m_drawing.HCenterGlyph(canvas.Dc(), 0, kSide, kMiddle, kGlyphF);
        m_drawing.HCenterOutline(canvas.Dc(), 0, kSide, kMiddle, glyph->outline);
        m_drawing.PrintHCenter(canvas.Dc(), 0, kSide, kMiddle, kGlyphF);
    };
    // The first round creates whatever is kept for later, so that only what each further round
    // leaves behind would change the count.
    drawAll();
    const int before = CountGdiObjects();
    for (int i = 0; i < 20; ++i)
        drawAll();
    EXPECT_EQ(CountGdiObjects(), before);
}

TEST_F(TtfDrawing, LendsGlyphsUnrotatedAndInFontUnits)
{
    // The rotation applies to drawing alone: the lent contours are upright, and the last check
    // shows that lending has not reset it.
    m_drawing.SetRotation(ERotation::ThreeQuarters);
    const LentGlyph lent(m_drawing, kGlyphF);
    EXPECT_FALSE(lent.hinted);
    EXPECT_EQ(TextOf(lent.contours), OriginalContours(kGlyphF));
    EXPECT_EQ(lent.advance, m_oracle.Load(kGlyphF)->advance.x);

    TOlOutline expected;
    expected.SaveContours(lent.contours, lent.advance, {}, {});
    EXPECT_TRUE(std::unique_ptr<TOlOutline>(m_drawing.GetNewOutlineInfo(kGlyphF))->Equals(expected));
    EXPECT_EQ(m_drawing.GetNewOutlineInfo(-1), nullptr);
    // The count is 0 although `LentGlyph` starts with a contour, so the call has emptied it.
    EXPECT_EQ(LentGlyph(m_drawing, 99999).contours.Count(), 0);

    EXPECT_TRUE(Drawn([&](HDC dc) { m_drawing.HCenterChar(dc, 0, kSide, kMiddle, 'F'); }) ==
                Expected(kGlyphF, 3, 0, kSide));
}

TEST_F(TtfDrawing, ATrickyFontIsLentHintedAndKeepsItsSize)
{
    // The engine knows such fonts by their family names.
    LoadChanged([](SfntBuilder& font) { font.tables["name"] = NameTable({{1, 0, 0, 1, "MingLiU"}}); });
    ASSERT_TRUE(FT_IS_TRICKY(m_drawing.GetFace()));
    const auto draw = [&](HDC dc) { m_drawing.HCenterChar(dc, 0, kSide, kMiddle, 'F'); };
    const auto before = Drawn(draw);

    const LentGlyph lent(m_drawing, kGlyphF);
    // The contours have been through the hinting at some size and scaled back, so they may be a
    // few units off.
    EXPECT_NEAR(lent.advance, m_oracle.Load(kGlyphF)->advance.x, 4);
    EXPECT_NEAR(lent.contours.GetCBox().height, 1493, 4);
    // Lending must not leave the face at another size than the one it draws with.
    EXPECT_TRUE(Drawn(draw) == before);
}

TEST_F(TtfDrawing, ACharacterComesInAThousandUnitEmCounterClockwise)
{
    BOlContours contours = Contours("1,1 2,2");
    ASSERT_TRUE(m_drawing.GetContours(U'O', contours));
    ASSERT_EQ(contours.Count(), 2);
    EXPECT_FALSE(contours[0]->IsClockwise());
    EXPECT_TRUE(contours[1]->IsClockwise());

    ASSERT_TRUE(m_drawing.GetContours(U'F', contours));
    // Scaled from 2048 units to 1000: the left edge 201 becomes 98, the width 858 becomes 419 and
    // the height 1493 becomes 729.
    EXPECT_EQ(contours.GetCBox(), (BRect{98, 0, 419, 729}));
}

TEST_F(TtfDrawing, AnEditTakesThePlaceOfTheFontsGlyph)
{
    ASSERT_TRUE(m_drawing.UpdContours(kGlyphF, Contours(kTriangle), 640, {{0, 20}}, {{30, 90}}));
    EXPECT_TRUE(m_drawing.IsModified());
    const LentGlyph lent(m_drawing, kGlyphF);
    EXPECT_TRUE(lent.hinted);
    EXPECT_EQ(TextOf(lent.contours), kTriangle);
    EXPECT_EQ(std::unique_ptr<TOlOutline>(m_drawing.GetNewOutlineInfo(kGlyphF))->vHints, lent.vHints);

    m_drawing.SetModified(false);
    // An update with what the glyph already has is no change: it returns false and leaves the flag
    // alone.
    EXPECT_FALSE(m_drawing.UpdContours(kGlyphF, Contours(kTriangle), lent.advance, lent.hHints, lent.vHints));
    BOlContours tooMany;
    for (int i = 0; i < 5000; ++i)
        tooMany.Add(Contour("0,0>1,1 9,9>1,1 5,5>1,1"));
    // An outline with too many points is refused as a whole, and the earlier edit stays.
    EXPECT_FALSE(m_drawing.UpdContours(kGlyphF, tooMany, 1, {}, {}));
    EXPECT_FALSE(m_drawing.IsModified());
    EXPECT_EQ(TextOf(LentGlyph(m_drawing, kGlyphF).contours), kTriangle);

    // A change of the hints alone counts as an edit.
    EXPECT_TRUE(m_drawing.UpdContours(kGlyphF, Contours(kTriangle), lent.advance, {}, lent.vHints));
}

TEST_F(TtfDrawing, AGlyphIsCopiedAndPastedThroughTheClipboard)
{
    m_drawing.UpdContours(kGlyphF, Contours(kTriangle), 640, {}, {});
    BStr2StrMapExt copied;
    // The value has a letter beyond ASCII, an angle bracket and a quotation mark, which all have
    // to survive the way through the block.
    copied.Add(L"GCGID", L"L\u00C4<\"020000");
    const UniqueGlobal block(m_drawing.OutlineAllocGlobal(kGlyphF, copied));

    BStr2StrMapExt pasted;
    ASSERT_TRUE(
        m_drawing.UpdateOutline(7, std::unique_ptr<TOlOutline>(TOlOutline::FromGlobal(block.get(), pasted)).get()));
    EXPECT_STREQ(pasted[L"GCGID"], copied[L"GCGID"]);
    EXPECT_EQ(TextOf(LentGlyph(m_drawing, 7).contours), kTriangle);
    EXPECT_EQ(LentGlyph(m_drawing, 7).advance, 640);
}

TEST_F(TtfDrawing, EditsAreUndoneAndRedone)
{
    struct Host final : IUndoOwner
    {
        BOlDrawing* drawing = nullptr;
        bool DoUndo(const TUndoOpera* op, bool redo) override { return drawing->DoUndo(op, redo); }
        void OnUndoChanged() override {}
    } host;
    host.drawing = &m_drawing;
    BUndoUtil history(&host, 10);
    // `before` is the state to return to, or null for the font's own glyph. A caller takes it
    // before this lambda runs, so the update cannot affect it.
    const auto edit = [&](TOlOutline* before, const char* contours) {
        m_drawing.UpdContours(kGlyphF, Contours(contours), 600, {}, {});
        history.Push(L"UpdateGlyph", before, m_drawing.GetNewOutlineInfo(kGlyphF), new TUndoGlyph(kGlyphF));
    };
    const auto shown = [&] { return TextOf(LentGlyph(m_drawing, kGlyphF).contours); };

    edit(nullptr, kTriangle);
    edit(m_drawing.GetNewOutlineInfo(kGlyphF), "0,0 9,0 9,9");
    m_drawing.SetModified(false);
    history.Undo();
    EXPECT_EQ(shown(), kTriangle);
    history.Undo();
    EXPECT_EQ(shown(), OriginalContours(kGlyphF));
    history.Redo();
    history.Redo();
    history.Clear();
    EXPECT_EQ(shown(), "0,0 9,0 9,9");
    // The glyph is back in the state in which the flag was cleared.
    EXPECT_FALSE(m_drawing.IsModified());

    TUndoOpera foreign(TUndoOpera::kUpdate, nullptr, new TUndoGlyph(1));
    foreign.name = L"UpdateGlyph";
    EXPECT_FALSE(m_drawing.DoUndo(&foreign, false)) << "no target";
    foreign.target = new TUndoGlyph(kGlyphF);
    EXPECT_FALSE(m_drawing.DoUndo(&foreign, true)) << "not an outline";
    // Names are compared with their case. A null earlier state was accepted above, so here it is
    // the name that is refused.
    foreign.name = L"updateglyph";
    EXPECT_FALSE(m_drawing.DoUndo(&foreign, false));
    EXPECT_EQ(shown(), "0,0 9,0 9,9");
}

TEST_F(TtfDrawing, ASecondFontReplacesAllOfTheFirst)
{
    m_drawing.UpdContours(kGlyphF, Contours(kTriangle), 640, {}, {});
    // Loading drops the edits and the modified flag along with the first font.
    ASSERT_TRUE(m_drawing.LoadFile(NimbusSansOtfFile().c_str(), 0, 12, 96));
    EXPECT_EQ(m_drawing.GetGlyphs(), OracleFace(NimbusSansOtfFile())->num_glyphs);
    EXPECT_EQ(m_drawing.FindEditedOutline(kGlyphF), nullptr);
    EXPECT_FALSE(m_drawing.IsModified());
}

TEST_F(TtfDrawing, AFailedLoadWarnsAndLeavesADrawingThatDrawsNothing)
{
    // Taken while a font is still loaded, so that below a sound outline meets a drawing without a
    // face.
    const std::unique_ptr<TOlOutline> glyph(m_drawing.GetNewOutlineInfo(kGlyphF));
    // The "%s" in the name shows that the path is not taken for a format string: the message has
    // to repeat it as it is.
    const std::wstring missing = m_folder / L"100%s.ttf";
    EXPECT_THAT(MessagesOf([&] { EXPECT_FALSE(m_drawing.LoadFile(missing.c_str(), 0, 12, 96)); }),
                HasSubstr(L"100%s.ttf' failed, errcode=1\n"));
    EXPECT_FALSE(m_drawing.IsValid());
    EXPECT_EQ(m_drawing.GetGlyphs(), 0);
    EXPECT_EQ(m_drawing.GetAscenderRatio(), 0.7);
    EXPECT_FALSE(m_drawing.BeginPrint(12, 96));
    EXPECT_EQ(LentGlyph(m_drawing, 0).contours.Count(), 0);

    // From here on the calls must do nothing rather than fail.
    m_drawing.SetRotation(ERotation::Half);
    m_drawing.SetPointSize(30, 96);
    Canvas canvas(kSide, kSide);
    m_drawing.HCenterGlyph(canvas.Dc(), 0, kSide, kMiddle, "F");
    m_drawing.HCenterChar(canvas.Dc(), 0, kSide, kMiddle, 'F');
    m_drawing.HCenterOutline(canvas.Dc(), 0, kSide, kMiddle, glyph->outline);
    m_drawing.PrintHCenter(canvas.Dc(), 0, kSide, kMiddle, kGlyphF);
    EXPECT_EQ(canvas.InkCount(), 0);

    // Calls the base class directly, whose error is kept for `GetLastError`.
    EXPECT_FALSE(m_drawing.BOlDrawing::LoadFile(m_folder.Write(L"empty.pfb", "").c_str(), 0, 12, 96));
    EXPECT_EQ(m_drawing.GetLastError(), L"Invalid font file '" + m_folder / L"empty.pfb" + L"'.");
}

TEST_F(TtfDrawing, ARefusedSizeWarnsButLoads)
{
    // One point at 1 dpi is 1/72 of a pixel. The size is refused with a message, but the font
    // stays loaded.
    EXPECT_EQ(MessagesOf([&] { EXPECT_TRUE(m_drawing.LoadFile(DejaVuSansFile().c_str(), 0, 1, 1)); }),
              L"Norvale text engine initialize the font size failed\n");
}

TEST_F(TtfDrawing, AscenderRatio)
{
    // The ratio is ascender / (ascender + |descender|), held between 0.01 and 0.98: 5 / 1005 is
    // raised to 0.01 and 1000 / 1000 lowered to 0.98. An ascender that is not positive gives 0.7.
    const std::tuple<int, int, double> cases[] = {
        {900, -100, 0.9}, {900, 100, 0.9}, {5, -1000, 0.01}, {1000, 0, 0.98}, {-1, -100, 0.7}, {0, 0, 0.7},
    };
    for (const auto& [ascender, descender, ratio] : cases)
    {
        LoadChanged([&](SfntBuilder& font) {
            // Ascender and descender follow the four bytes of the version. `OS/2` goes, so that it
            // cannot supply other values.
            font.tables["hhea"].replace(4, 4, Words({ascender, descender}));
            font.tables.erase("OS/2");
        });
        EXPECT_DOUBLE_EQ(m_drawing.GetAscenderRatio(), ratio);
    }
}

TEST_F(TtfDrawing, TheCellTurnsWithTheGlyph)
{
    m_drawing.SetPixelSize(36);
    // The size counts as points at the screen's resolution: at 96 dpi, 36 gives an em of 48
    // pixels.
    const double em = 36.0 * GetDeviceCaps(WindowDC(), LOGPIXELSY) / 72;
    const double line = em * m_oracle->height / 2048;
    for (int turns = 0; turns < 4; ++turns)
    {
        m_drawing.SetRotation(static_cast<ERotation>(turns));
        double baseline = 0;
        const BSizeD cell = m_drawing.GetBoxPxSize(baseline);
        // Odd turns lay the line on its side, so the em and the line height change places.
        EXPECT_DOUBLE_EQ(cell.width, turns % 2 ? line : em);
        EXPECT_DOUBLE_EQ(cell.height, turns % 2 ? em : line);
        // After one or two turns the descender side comes first, so the baseline lies that far
        // into the cell.
        EXPECT_DOUBLE_EQ(baseline, em * (turns == 1 || turns == 2 ? -m_oracle->descender : m_oracle->ascender) / 2048);
    }
}

} // namespace

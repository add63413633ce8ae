// Glyphs drawn under a mapping mode or a world transform that scales, turns or mirrors what they draw.

#include "corelane/system/Handles.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/drawings/BTTFDrawing.h"
#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/model/TOlOutline.h"
#include "glyphkiln/preview/BFontDrawing.h"
#include "tests/support/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/OracleFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <string>

namespace
{

// Paper and ink differ in all three channels and neither is grey, so swapped channels or a blend
// against the wrong background change the pixels that are compared.
constexpr COLORREF kPaper = RGB(230, 240, 200);
constexpr COLORREF kInk = RGB(10, 80, 160);

struct Mapping
{
    const char* name;
    std::function<void(HDC)> set;
};

// A logical length comes out as length * viewport / window device pixels, so Scale(dc, 2, 3) turns
// 20 units into 30 pixels. The mode has to be set first, because GDI ignores both extents while
// MM_TEXT is in force.
void Scale(HDC dc, int window, int viewport)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, window, window, nullptr);
    SetViewportExtEx(dc, viewport, viewport, nullptr);
}

const Mapping kMappings[] = {
    {"3:2", [](HDC dc) { Scale(dc, 2, 3); }},
    {"2:3", [](HDC dc) { Scale(dc, 3, 2); }},
    {"isotropic",
     [](HDC dc) {
         // GDI shrinks one viewport extent to keep the units square, so on a device with square
         // pixels 3 by 5 becomes 3 by 3 and the scale is 3:2 again. In this mode the window extent
         // must be set before the viewport extent.
         SetMapMode(dc, MM_ISOTROPIC);
         SetWindowExtEx(dc, 2, 2, nullptr);
         SetViewportExtEx(dc, 3, 5, nullptr);
     }},
    {"3:2, origins moved",
     [](HDC dc) {
         // Logical (0, 0) lands at x = (0 + 7) * 3 / 2 + 11 = 21.5 and y = (0 - 4) * 3 / 2 - 5 =
         // -11, so the glyph's origin falls in the middle of a device pixel across.
         Scale(dc, 2, 3);
         SetWindowOrgEx(dc, -7, 4, nullptr);
         SetViewportOrgEx(dc, 11, -5, nullptr);
     }},
    {"mirrored, 3:2 across and 4:3 down",
     [](HDC dc) {
         // The negative extent makes device x = 200 - 1.5 * x. Without the viewport origin at 200,
         // everything at a positive logical x would fall left of the canvas.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 2, 3, nullptr);
         SetViewportExtEx(dc, -3, 4, nullptr);
         SetViewportOrgEx(dc, 200, 0, nullptr);
     }},
    {"laid out right to left, 3:2",
     [](HDC dc) {
         // In this layout x counts from the right edge of the device surface, so the picture is
         // mirrored although both extents stay positive.
         SetLayout(dc, LAYOUT_RTL);
         Scale(dc, 2, 3);
     }},
};

using PreviewMember = void (BFontDrawing::*)(HDC, int, int, int, unsigned, const wchar_t*) const;

/// Draws one character in a cell: x, width, baseline.
using Member = std::function<void(HDC dc, int x, int w, int y)>;

struct Font
{
    const char* name;
    std::wstring file;
    bool isType1;
};

// Owns the drawings and the outline that the functions from Members use. Those functions read the
// fields through this when they run, so a second call to Members puts another font, size or turn
// behind the functions of the first, which must not be used any more.
class MappedDrawings : public EngineTest
{
protected:
    /// The members that paint a character in bands or in part, with the font at a size and turned.
    std::vector<std::pair<std::string, Member>> Members(const Font& font, double pointSize, int turns, unsigned code)
    {
        m_preview = std::make_unique<BFontDrawing>(font.file.c_str(), 0, pointSize, 96);
        m_preview->SetColor(kInk);
        m_preview->SetRotation(static_cast<ERotation>(turns));
        if (font.isType1)
            m_drawing = std::make_unique<BPFBDrawing>();
        else
            m_drawing = std::make_unique<BTTFDrawing>();
        // The function returns a value, so it can't use ASSERT_TRUE, which needs a void function.
        // A failed load is reported here and the code runs on.
        EXPECT_TRUE(m_drawing->LoadFile(font.file.c_str(), 0, pointSize, 96));
        m_drawing->SetColor(kInk);
        m_drawing->SetRotation(static_cast<ERotation>(turns));
        // The glyph number is looked up in the face of the drawing that will paint it, so it can
        // be asked for only after LoadFile.
        const int glyph = static_cast<int>(FT_Get_Char_Index(m_drawing->GetFace(), code));
        m_outline.reset(m_drawing->GetNewOutlineInfo(glyph));
        return {
            {"CharOutHCenter",
             [=, this](HDC dc, int x, int w, int y) { m_preview->CharOutHCenter(dc, x, w, y, code, nullptr); }},
            {"PrintHCenter",
             [=, this](HDC dc, int x, int w, int y) { m_preview->PrintHCenter(dc, x, w, y, code, nullptr); }},
            {"HCenterGlyph", [=, this](HDC dc, int x, int w, int y) { m_drawing->HCenterGlyph(dc, x, w, y, glyph); }},
            {"HCenterChar", [=, this](HDC dc, int x, int w, int y) { m_drawing->HCenterChar(dc, x, w, y, code); }},
            {"HCenterOutline",
             [=, this](HDC dc, int x, int w, int y) { m_drawing->HCenterOutline(dc, x, w, y, m_outline->outline); }},
        };
    }

    std::unique_ptr<BFontDrawing> m_preview;
    std::unique_ptr<BOlDrawing> m_drawing;
    std::unique_ptr<TOlOutline> m_outline;
};

// One font of each kind, so that both branches in Members are taken.
const Font kFonts[] = {{"DejaVu Sans", DejaVuSansFile(), false}, {"Nimbus Sans", NimbusSansPfbFile(), true}};

/// Clips the canvas to a rectangle in logical units, and gives the device pixels that it leaves to be drawn: those that
/// a fill of every logical coordinate reaches.
std::vector<bool> ClipAndFindShownPixels(Canvas& canvas)
{
    constexpr COLORREF kMarker = RGB(1, 2, 3);
    // The rectangle is in logical units, so the mapping must already be set. Under Scale(dc, 2, 3)
    // it covers device pixels 30 to 90 across and 30 to 105 down.
    IntersectClipRect(canvas.Dc(), 20, 20, 60, 70);
    const UniqueBrush marker(CreateSolidBrush(kMarker));
    const RECT everything{-100'000, -100'000, 100'000, 100'000};
    // GDI itself decides which pixels the clip leaves, so the expectation has the same rounding,
    // mirroring or slant as the clip that the drawing meets. The rectangle is large enough to
    // cover the canvas under the mappings used here.
    FillRect(canvas.Dc(), &everything, marker.get());
    std::vector<bool> inside;
    for (const COLORREF pixel : canvas.Pixels())
        inside.push_back(pixel == kMarker);
    // The marker has to be gone before the caller draws, as a pixel left over from it would count
    // as a difference from the whole drawing.
    canvas.Clear();
    return inside;
}

/// Inside the clip box, the pixels of the whole drawing; outside it, the paper.
void ExpectClippedPartOf(const Canvas& clipped, const std::vector<bool>& inside, const Canvas& whole,
                         const std::string& what)
{
    const std::vector<COLORREF> shown = clipped.Pixels();
    const std::vector<COLORREF> all = whole.Pixels();
    // Differences are counted and checked once at the end, so a broken mapping gives one failure
    // and not one for each pixel.
    int differing = 0;
    int inked = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        differing += shown[i] != (inside[i] ? all[i] : kPaper);
        // Counts ink that the whole drawing has inside the clip. If there were none, two blank
        // canvases would agree and the test would prove nothing.
        inked += inside[i] && all[i] != kPaper;
    }
    EXPECT_EQ(differing, 0) << what;
    EXPECT_GT(inked, 0) << what;
}

// Two fonts, three turns, five members and six mappings make 180 pairs of canvases. Each pair
// differs only in the clip, so a member that skips or misplaces parts of the glyph because of the
// clip box gives itself away.
TEST_F(MappedDrawings, AGlyphDrawnInPartShowsWhatItShowsDrawnWhole)
{
    for (const Font& font : kFonts)
    {
        for (const int turns : {0, 1, 3})
        {
            for (const auto& [name, draw] : Members(font, 36, turns, '@'))
            {
                for (const Mapping& mapping : kMappings)
                {
                    Canvas whole(200, 160, kPaper);
                    mapping.set(whole.Dc());
                    // At 96 dots per inch, 36 points are 48 logical pixels an em. Under 3:2 the
                    // cell covers device pixels 0 to 120 with its baseline at 90, which fits the
                    // canvas of 200 by 160.
                    draw(whole.Dc(), 0, 80, 60);
                    Canvas clipped(200, 160, kPaper);
                    mapping.set(clipped.Dc());
                    const std::vector<bool> inside = ClipAndFindShownPixels(clipped);
                    draw(clipped.Dc(), 0, 80, 60);
                    ExpectClippedPartOf(clipped, inside, whole,
                                        std::string(font.name) + " " + name + " turned " + std::to_string(turns) +
                                            " under " + mapping.name);
                }
            }
        }
    }
}

/// The engine's rendering of all of a glyph, turned clockwise.
FT_GlyphSlot RenderWhole(const OracleFace& oracle, unsigned glyph, int turns, FT_Int32 flags)
{
    // A FreeType face has one glyph slot, which the next load overwrites, so the caller must
    // finish with the result before it loads from the same face again.
    const FT_GlyphSlot slot = oracle.Load(glyph, flags);
    // One turn sends (x, y) to (y, -x): with y upwards, (10, 0) goes to (0, -10), a quarter turn
    // clockwise. The points must be turned before FT_Render_Glyph, which makes the bitmap from
    // them.
    for (FT_Vector& point : std::span(slot->outline.points, slot->outline.n_points))
        for (int turn = 0; turn < turns; ++turn)
            point = {point.y, -point.x};
    EXPECT_EQ(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), 0);
    return slot;
}

/// A cell that puts the topmost pixel of ink in the glyph at (60, 60).
GlyphCell CellShowingTheTopOf(FT_GlyphSlot slot)
{
    // Rows are searched from the top, so the first covered pixel belongs to the highest inked row.
    // The cell is as wide as the bitmap, so centring adds no offset. With row 0, column 700 and
    // bitmap_top 1100, the cell starts at -640 with its baseline at 1160, and the pixel lies at
    // (-640 + 700, 1160 - 1100 + 0) = (60, 60).
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row)
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column)
            if (bitmap.buffer[row * bitmap.pitch + column] != 0)
                return {60 - column, static_cast<int>(bitmap.width), 60 - row + slot->bitmap_top};
    return {};
}

/// The earlier way of painting a glyph: the engine's rendering of all of it, in one piece at its logical place.
void PaintInOnePiece(Canvas& canvas, FT_GlyphSlot slot, GlyphInk ink, const GlyphCell& cell)
{
    const BPoint64 corner = cell.Place(static_cast<int>(slot->bitmap.width), slot->bitmap_top);
    const int x = static_cast<int>(corner.x);
    const int y = static_cast<int>(corner.y);
    // The two kinds of ink go through different painting functions, and the reference must use the
    // one that matches the member under test, or the pixels could differ for that reason alone.
    if (ink == GlyphInk::Mixed)
    {
        const UniqueDC memoryDC(CreateCompatibleDC(canvas.Dc()));
        DrawGlyphBitmap(canvas.Dc(), &slot->bitmap, memoryDC.get(), kInk, x, y);
    }
    else
    {
        BlendGlyphBitmap(canvas.Dc(), &slot->bitmap, kInk, x, y);
    }
}

// Compares banded painting with a reference made from a separate face of the same font. The canvas
// shows only a small part of the huge glyph, at the top of its ink, and the two pictures must
// agree in every pixel.
TEST_F(MappedDrawings, AGlyphOfSeveralBandsShowsWhatItShowedInOnePiece)
{
    // A 1,500-pixel "@" holds more than two million pixels, which at MM_TEXT are painted in three bands.
    constexpr double kPointSize = 1125;
    for (const Font& font : kFonts)
    {
        const OracleFace oracle(font.file);
        // FreeType takes sizes in 64ths of a point: 1125 * 64 = 72000. A width of 0 means the same
        // as the height, and 1125 * 96 / 72 gives the 1,500 pixels.
        FT_Set_Char_Size(oracle, 0, static_cast<FT_F26Dot6>(kPointSize * 64), 96, 96);
        const unsigned glyph = FT_Get_Char_Index(oracle, '@');
        for (const int turns : {0, 1})
        {
            for (const auto& [name, draw] : Members(font, kPointSize, turns, '@'))
            {
                // HCenterOutline is handed finished contours and is expected to paint them neither
                // turned nor hinted, so its reference is rendered with no turns and without
                // hinting.
                const bool isOutline = name == "HCenterOutline";
                const GlyphInk ink = name == "PrintHCenter" ? GlyphInk::Blended : GlyphInk::Mixed;
                const FT_GlyphSlot slot =
                    RenderWhole(oracle, glyph, isOutline ? 0 : turns, isOutline ? FT_LOAD_NO_HINTING : FT_LOAD_DEFAULT);
                // If the glyph fitted into one band, the comparison would no longer exercise the
                // seams between bands. The product is widened to 64 bits before it is taken.
                ASSERT_GT(std::int64_t{slot->bitmap.width} * slot->bitmap.rows, kMaxBandPixels);
                const GlyphCell cell = CellShowingTheTopOf(slot);
                for (const Mapping& mapping : kMappings)
                {
                    Canvas drawn(200, 240, kPaper);
                    mapping.set(drawn.Dc());
                    draw(drawn.Dc(), cell.x, cell.width, cell.baseline);
                    Canvas earlier(200, 240, kPaper);
                    mapping.set(earlier.Dc());
                    PaintInOnePiece(earlier, slot, ink, cell);
                    // Guards against two blank canvases that agree.
                    EXPECT_GT(earlier.InkCount(), 500)
                        << font.name << " " << name << " turned " << turns << " under " << mapping.name;
                    // EXPECT_TRUE on the comparison keeps the 48,000 pixels of each canvas out of
                    // the failure message.
                    EXPECT_TRUE(drawn.Pixels() == earlier.Pixels())
                        << font.name << " " << name << " turned " << turns << " under " << mapping.name;
                }
            }
        }
    }
}

} // namespace

namespace
{

// First checks clipped against whole drawings under all mappings, a slanted one included, then
// works out each expected pixel from the glyph's own bitmap under plain scaling.
TEST_F(MappedDrawings, AGlyphTooLargeForOnePieceIsSampledAtTheMiddleOfEachDevicePixel)
{
    // U+25A0 at 8,000 pixels an em is a square of 6,105 by 6,125 pixels, more than a glyph painted in one piece.
    constexpr double kPointSize = 6000;
    const OracleFace oracle(DejaVuSansFile());
    FT_Set_Char_Size(oracle, 0, static_cast<FT_F26Dot6>(kPointSize * 64), 96, 96);
    const FT_GlyphSlot slot = RenderWhole(oracle, FT_Get_Char_Index(oracle, 0x25A0), 0, FT_LOAD_DEFAULT);
    const FT_Bitmap& square = slot->bitmap;
    ASSERT_GT(std::int64_t{square.width} * square.rows, kMaxWholeGlyphPixels);
    // Its top left corner at (20, 20).
    const GlyphCell cell{20, static_cast<int>(square.width), 20 + slot->bitmap_top};

    BFontDrawing drawing(DejaVuSansFile().c_str(), 0, kPointSize, 96);
    const std::pair<const char*, PreviewMember> members[] = {{"CharOutHCenter", &BFontDrawing::CharOutHCenter},
                                                             {"PrintHCenter", &BFontDrawing::PrintHCenter}};
    const auto draw = [&](const Canvas& canvas, PreviewMember member) {
        (drawing.*member)(canvas.Dc(), cell.x, cell.width, cell.baseline, 0x25A0, nullptr);
    };
    std::vector<Mapping> mappings(std::begin(kMappings), std::end(kMappings));
    mappings.push_back({"turned by 30 degrees", [](HDC dc) {
                            // SetWorldTransform fails unless the device context is in GM_ADVANCED,
                            // so this comes first.
                            SetGraphicsMode(dc, GM_ADVANCED);
                            const double turn = std::numbers::pi / 6;
                            // Gives x' = x * cos - y * sin + 60 and y' = x * sin + y * cos - 20.
                            // The square's corner (20, 20) lands near (67, 7), so a slanted corner
                            // of it is in view.
                            const XFORM world{static_cast<float>(std::cos(turn)),
                                              static_cast<float>(std::sin(turn)),
                                              static_cast<float>(-std::sin(turn)),
                                              static_cast<float>(std::cos(turn)),
                                              60,
                                              -20};
                            SetWorldTransform(dc, &world);
                        }});

    for (const auto& [name, member] : members)
    {
        drawing.SetColor(kInk);
        for (const Mapping& mapping : mappings)
        {
            Canvas whole(160, 160, kPaper);
            mapping.set(whole.Dc());
            draw(whole, member);
            Canvas clipped(160, 160, kPaper);
            mapping.set(clipped.Dc());
            const std::vector<bool> inside = ClipAndFindShownPixels(clipped);
            draw(clipped, member);
            ExpectClippedPartOf(clipped, inside, whole, std::string(name) + " under " + mapping.name);
            // Deep inside the square, every pixel is ink; laid out right to left, it stands on the other side.
            const int deep = GetLayout(whole.Dc()) & LAYOUT_RTL ? 9 : 150;
            // The canvas is 160 wide, so the mirror image of column 150 is 159 - 150 = 9.
            EXPECT_EQ(whole.Pixel(deep, 150), kInk) << name << " under " << mapping.name;
        }
    }

    // Black on white, each device pixel shows the coverage of the glyph pixel that holds its middle, once; laid out
    // right to left, that of its mirror image.
    drawing.SetColor(Canvas::kBlack);
    for (const bool rightToLeft : {false, true})
    {
        for (const auto& [window, viewport] : {std::pair{2, 3}, std::pair{3, 2}})
        {
            Canvas canvas(160, 160);
            if (rightToLeft)
                SetLayout(canvas.Dc(), LAYOUT_RTL);
            Scale(canvas.Dc(), window, viewport);
            draw(canvas, &BFontDrawing::CharOutHCenter);
            int differing = 0;
            for (int y = 0; y < canvas.Height(); ++y)
            {
                for (int x = 0; x < canvas.Width(); ++x)
                {
                    const int mirrored = rightToLeft ? canvas.Width() - 1 - x : x;
                    // Maps the middle of the device pixel back to a logical place, then to a
                    // column of the glyph that starts at 20. At 2:3, pixel 30 gives 30.5 * 2 / 3 =
                    // 20.33 and column 0, while pixels 31 and 32 both give column 1. At 3:2,
                    // pixels 13, 14 and 15 give columns 0, 1 and 3, so column 2 is skipped.
                    const int column = static_cast<int>(std::floor((mirrored + 0.5) * window / viewport)) - 20;
                    const int row = static_cast<int>(std::floor((y + 0.5) * window / viewport)) - 20;
                    // Left of or above the glyph there is no coverage. No upper check is needed:
                    // the largest column or row is floor(159.5 * 3 / 2) - 20 = 219, far inside the
                    // bitmap.
                    const int coverage = column < 0 || row < 0
                                             ? 0
                                             : square.buffer[static_cast<std::size_t>(row) * square.pitch + column];
                    // Black ink with coverage c leaves 255 - c of the white in each channel, so a
                    // pixel blended twice would come out too dark wherever c is neither 0 nor 255.
                    differing += canvas.Pixel(x, y) != RGB(255 - coverage, 255 - coverage, 255 - coverage);
                }
            }
            EXPECT_EQ(differing, 0) << window << ":" << viewport << ", right to left " << rightToLeft;
        }
    }
}

} // namespace

// The glyphs that the screen shows at MM_TEXT, as they were before glyphs were rendered for a device in parts.

#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/drawings/BTTFDrawing.h"
#include "glyphkiln/outline/model/TOlOutline.h"
#include "glyphkiln/preview/BFontDrawing.h"
#include "glyphkiln/preview/BRasterDrawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include "tests/support/Canvas.h"
#include "tests/support/DrawnDigest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// The largest size, 160 points, is about 213 pixels an em at 96 dots per inch, more than the
// canvas is wide, so glyphs cut off at its edges are covered too.
constexpr int kSide = 180;
constexpr COLORREF kPaper = RGB(230, 240, 200);
constexpr COLORREF kInk = RGB(10, 80, 160);

using PreviewMember = void (BFontDrawing::*)(HDC, int, int, int, unsigned, const wchar_t*) const;

/// Draws one glyph of the font, by code, at the current size and rotation.
using Member = std::function<void(HDC dc, int x, int w, int y, unsigned code)>;

/// How the device is set before a glyph is drawn.
enum class Device
{
    Plain,
    MovedOrigins,
    Clipped,
};

void Prepare(HDC dc, Device device)
{
    if (device == Device::MovedOrigins)
    {
        // At MM_TEXT a device place is logical - window origin + viewport origin, so the picture
        // moves by -3 - 11 = -14 across and 5 + 7 = 12 down. The cell at 8 then begins at -6, off
        // the canvas.
        SetWindowOrgEx(dc, 3, -5, nullptr);
        SetViewportOrgEx(dc, -11, 7, nullptr);
    }
    // The origins are unmoved in this case, so the rectangle is the same in logical units and in
    // device pixels.
    if (device == Device::Clipped)
        IntersectClipRect(dc, 20, 30, 150, 170);
}

// Reduces everything that a member paints to one number, which is compared with a recorded one. A
// mismatch tells which font and member changed, but not at which size, turn, character or device.
class ScreenDrawings : public EngineTest
{
protected:
    /// One digest of all that a member draws: every code, rotation, size and device.
    static std::uint64_t Digest(const std::function<void(double pointSize, int turns)>& resize, const Member& draw)
    {
        std::uint64_t digest = 0;
        // Five sizes, four turns, five characters and three devices make 300 canvases for one
        // digest.
        for (const double pointSize : {9.0, 24.0, 48.0, 96.0, 160.0})
        {
            for (int turns = 0; turns < 4; ++turns)
            {
                // Called once for each size and turn, before any drawing, since it replaces the
                // object that the draw function uses.
                resize(pointSize, turns);
                for (const unsigned code : {0x67u, 0x40u, 0x41u, 0x57u, 0x25A0u})
                {
                    for (const Device device : {Device::Plain, Device::MovedOrigins, Device::Clipped})
                    {
                        Canvas canvas(kSide, kSide, kPaper);
                        Prepare(canvas.Dc(), device);
                        // The cell leaves 8 pixels free on either side: 8 + 164 = 172 of 180.
                        draw(canvas.Dc(), 8, 164, 135, code);
                        // Multiplying by 31 makes the order count, so reordering a loop or adding
                        // a value to one changes the recorded digests. The sum may wrap round,
                        // which is well defined for an unsigned type.
                        digest = digest * 31 + canvas.Digest();
                    }
                }
            }
        }
        return digest;
    }

    void Record(const std::string& font, const char* member, std::uint64_t digest)
    {
        m_drawn.push_back({font + " " + member, digest});
    }

    using Drawn = DrawnDigest;

    // Compared as a list, so the calls to Record must keep the order of the recorded entries.
    std::vector<Drawn> m_drawn;
};

TEST_F(ScreenDrawings, AreAsTheyWere)
{
    struct Font
    {
        const char* name;
        std::wstring file;
        bool isType1;
    };
    const Font fonts[] = {{"DejaVu Sans", DejaVuSansFile(), false}, {"Nimbus Sans", NimbusSansPfbFile(), true}};
    for (const Font& font : fonts)
    {
        // Declared outside the functions that use it: resizePreview puts a new drawing in here,
        // and the draw function, which captures it by reference, finds the current one at each
        // call.
        std::unique_ptr<BFontDrawing> preview;
        const auto resizePreview = [&](double pointSize, int turns) {
            preview = std::make_unique<BFontDrawing>(font.file.c_str(), 0, pointSize, 96);
            preview->SetColor(kInk);
            preview->SetRotation(static_cast<ERotation>(turns));
        };
        const std::pair<const char*, PreviewMember> previewMembers[] = {
            {"BFontDrawing::CharOutHCenter", &BFontDrawing::CharOutHCenter},
            {"BFontDrawing::PrintHCenter", &BFontDrawing::PrintHCenter},
            {"BFontDrawing::PrintHCenter2", &BFontDrawing::PrintHCenter2},
        };
        for (const auto& [name, member] : previewMembers)
            Record(font.name, name, Digest(resizePreview, [&](HDC dc, int x, int w, int y, unsigned code) {
                       ((*preview).*member)(dc, x, w, y, code, nullptr);
                   }));

        std::unique_ptr<BOlDrawing> drawing;
        const auto resizeDrawing = [&](double pointSize, int turns) {
            if (font.isType1)
                drawing = std::make_unique<BPFBDrawing>();
            else
                drawing = std::make_unique<BTTFDrawing>();
            // In a lambda the assertion returns only from the lambda. Digest would go on to draw
            // after a failed load, but the test is marked as failed all the same.
            ASSERT_TRUE(drawing->LoadFile(font.file.c_str(), 0, pointSize, 96));
            drawing->SetColor(kInk);
            drawing->SetRotation(static_cast<ERotation>(turns));
            drawing->BeginPrint(pointSize, 96);
        };
        // The index is looked up at each call and not kept, because every resize brings a new
        // drawing with a face of its own. A code that the font lacks gives glyph 0.
        const auto glyphOf = [&](unsigned code) {
            return static_cast<int>(FT_Get_Char_Index(drawing->GetFace(), code));
        };
        Record(font.name, "BOlDrawing::HCenterGlyph",
               Digest(resizeDrawing, [&](HDC dc, int x, int w, int y, unsigned code) {
                   drawing->HCenterGlyph(dc, x, w, y, glyphOf(code));
               }));
        Record(font.name, "BOlDrawing::HCenterChar",
               Digest(resizeDrawing,
                      [&](HDC dc, int x, int w, int y, unsigned code) { drawing->HCenterChar(dc, x, w, y, code); }));
        Record(font.name, "BOlDrawing::HCenterOutline",
               Digest(resizeDrawing, [&](HDC dc, int x, int w, int y, unsigned code) {
                   // The outline is made from the current drawing for each call and freed as soon
                   // as it is painted.
                   const std::unique_ptr<TOlOutline> glyph(drawing->GetNewOutlineInfo(glyphOf(code)));
                   drawing->HCenterOutline(dc, x, w, y, glyph->outline);
               }));
        Record(font.name, "BOlDrawing::PrintHCenter",
               Digest(resizeDrawing, [&](HDC dc, int x, int w, int y, unsigned code) {
                   drawing->PrintHCenter(dc, x, w, y, glyphOf(code));
               }));
    }
    // Recorded before glyphs were rendered for a device in parts; the whole glyph was painted in one piece.
    const std::vector<Drawn> recorded = {
        {"DejaVu Sans BFontDrawing::CharOutHCenter", 0x65d16af03f0c50e6},
        {"DejaVu Sans BFontDrawing::PrintHCenter", 0xaea1cc25cff342bd},
        {"DejaVu Sans BFontDrawing::PrintHCenter2", 0x7bd94f34c841a6e4},
        {"DejaVu Sans BOlDrawing::HCenterGlyph", 0x65d16af03f0c50e6},
        {"DejaVu Sans BOlDrawing::HCenterChar", 0x65d16af03f0c50e6},
        {"DejaVu Sans BOlDrawing::HCenterOutline", 0x011f489f3543d400},
        {"DejaVu Sans BOlDrawing::PrintHCenter", 0x7bd94f34c841a6e4},
        {"Nimbus Sans BFontDrawing::CharOutHCenter", 0xe4da07cdd02430d6},
        {"Nimbus Sans BFontDrawing::PrintHCenter", 0xfe76f0ddf6d7949c},
        {"Nimbus Sans BFontDrawing::PrintHCenter2", 0x996b2473ca44d83c},
        {"Nimbus Sans BOlDrawing::HCenterGlyph", 0xe4da07cdd02430d6},
        {"Nimbus Sans BOlDrawing::HCenterChar", 0xe4da07cdd02430d6},
        {"Nimbus Sans BOlDrawing::HCenterOutline", 0x8f4bcf3641a66b40},
        {"Nimbus Sans BOlDrawing::PrintHCenter", 0x996b2473ca44d83c},
    };
    // Some entries are equal on purpose: HCenterGlyph and HCenterChar paint the same pixels as
    // CharOutHCenter of the preview, and PrintHCenter of the outline drawing the same as
    // PrintHCenter2. A change to one of them alone breaks that match.
    EXPECT_EQ(m_drawn, recorded);
}

// Puts each member at the 27 combinations of the smallest, the largest and a zero x, width and
// baseline. Adding or centring such numbers in 32 bits would overflow, as INT_MAX + INT_MAX / 2
// does, and could wrap a glyph round into view.
TEST_F(ScreenDrawings, PlacesAtTheEndsOfTheCoordinatesDrawNothingThatTheyDoNotReach)
{
    // The canvas shows (1000, 1000) to (1064, 1064), where no glyph placed at the ends or at 0 reaches.
    Canvas canvas(64, 64);
    // Moves logical (1000, 1000) to the canvas's top left corner. Without it, the places at 0
    // would put ink on the canvas quite properly.
    SetWindowOrgEx(canvas.Dc(), 1000, 1000, nullptr);

    const BFontDrawing preview(DejaVuSansFile().c_str(), 0, 48, 96);
    BTTFDrawing drawing;
    ASSERT_TRUE(drawing.LoadFile(DejaVuSansFile().c_str(), 0, 48, 96));
    drawing.BeginPrint(48, 96);
    BPFBDrawing type1;
    ASSERT_TRUE(type1.LoadFile(NimbusSansPfbFile().c_str(), 0, 48, 96));
    const std::unique_ptr<TOlOutline> outline(drawing.GetNewOutlineInfo(36));
    TBitmapFocaInfo info;
    info.orientationBits = 1;
    info.unitsPerUnitBase = 960;
    unsigned char bits[] = {0xFF, 0xC0, 0xFF, 0xC0};
    const TCharPattern block = {.width = 10, .height = 2, .bits = bits, .metrics = {}};
    // Is given the canvas's device context here, so the two raster members below are called
    // without one.
    BRasterDrawing raster(&info, canvas.Dc(), Canvas::kBlack);

    const std::pair<const char*, std::function<void(int x, int w, int y)>> members[] = {
        {"CharOutHCenter", [&](int x, int w, int y) { preview.CharOutHCenter(canvas.Dc(), x, w, y, '@', nullptr); }},
        {"PrintHCenter", [&](int x, int w, int y) { preview.PrintHCenter(canvas.Dc(), x, w, y, '@', nullptr); }},
        {"PrintHCenter2", [&](int x, int w, int y) { preview.PrintHCenter2(canvas.Dc(), x, w, y, '@', nullptr); }},
        {"HCenterGlyph", [&](int x, int w, int y) { drawing.HCenterGlyph(canvas.Dc(), x, w, y, 36); }},
        {"HCenterGlyph by name", [&](int x, int w, int y) { type1.HCenterGlyph(canvas.Dc(), x, w, y, "at"); }},
        {"HCenterChar", [&](int x, int w, int y) { drawing.HCenterChar(canvas.Dc(), x, w, y, '@'); }},
        {"HCenterOutline",
         [&](int x, int w, int y) { drawing.HCenterOutline(canvas.Dc(), x, w, y, outline->outline); }},
        {"PrintHCenter", [&](int x, int w, int y) { drawing.PrintHCenter(canvas.Dc(), x, w, y, 36); }},
        {"PrintHOutline", [&](int x, int w, int y) { drawing.PrintHOutline(canvas.Dc(), x, w, y, outline->outline); }},
        {"PrintHCenter in a box",
         [&](int x, int w, int y) {
             // Multiplying by 1.0 turns the numbers into doubles, which hold every 32-bit integer
             // exactly, so the extremes reach the member unrounded.
             type1.PrintHCenter(canvas.Dc(), {1.0 * x, 1.0 * y, 1.0 * w, 80}, 0.8, "at");
         }},
        {"WinHCenterChar", [&](int x, int w, int y) { BOlDrawing::WinHCenterChar(canvas.Dc(), x, w, y, '@'); }},
        {"DrawHChar",
         [&](int x, int w, int y) {
             raster.DrawHChar(&block, 3, 0, {x, y, w, 10}, 0);
         }},
        {"PrintHChar",
         [&](int x, int w, int y) {
             raster.PrintHChar(&block, {1.0 * x, 1.0 * y, 1.0 * w, 10}, 0.5, 600, 0);
         }},
    };
    for (const auto& [name, draw] : members)
        for (const int x : {INT_MIN, INT_MAX, 0})
            for (const int w : {INT_MIN, INT_MAX, 0})
                for (const int y : {INT_MIN, INT_MAX, 0})
                {
                    draw(x, w, y);
                    EXPECT_EQ(canvas.InkCount(), 0) << name << " at " << x << ", " << w << ", " << y;
                    // Cleared after each place, so that ink left by one combination is not counted
                    // again for the next.
                    canvas.Clear();
                }
    // Where the canvas shows the glyph, each member draws it.
    for (const auto& [name, draw] : members)
    {
        // The cell begins at device x 0, is as wide as the canvas and has its baseline at 50.
        // Without this check, a member that never paints would pass the loop above.
        draw(1000, 64, 1050);
        EXPECT_GT(canvas.InkCount(), 0) << name;
        canvas.Clear();
    }
}

} // namespace

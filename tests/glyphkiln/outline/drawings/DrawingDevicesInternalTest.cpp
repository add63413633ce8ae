// Every member that draws a glyph, on screen and for print, on every kind of device that a host sets up.

#include "corelane/system/Handles.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/drawings/BTTFDrawing.h"
#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/model/TOlOutline.h"
#include "glyphkiln/preview/BFontDrawing.h"
#include "glyphkiln/preview/BRasterDrawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include "tests/support/Canvas.h"
#include "tests/support/DrawnDigest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Mirrored devices use this as their viewport origin too, so that an axis which runs backwards
// from it still lands on the canvas. The digests in kRecorded hold for this size and these
// colours; changing any of them changes the digests.
constexpr int kSide = 200;
constexpr COLORREF kPaper = RGB(230, 240, 200);
// It stands apart from kPaper in each channel, by 220, 160 and 40. InkedPixelIn adds these up as
// the strength of a pixel, so full ink has strength 420.
constexpr COLORREF kInk = RGB(10, 80, 160);

/// Where a glyph stands on the canvas, in device pixels: centred across it, on a baseline halfway down, an em high.
constexpr RECT kCellOnDevice{20, 100, 180, 100};
// This is the em wanted on the canvas. CellOn turns it into logical units of the device, so a
// glyph comes out about equally high under each mapping, apart from rounding.
constexpr int kEmOnDevice = 48;

/// A box that cuts the glyph, in device pixels.
constexpr RECT kClipOnDevice{70, 62, 128, 118};

// `set` has to run on a context before CellOn does, since CellOn reads the mapping that is in
// force at that moment.
struct Device
{
    // It goes into the failure messages, and the last test compares it with "MM_TEXT" to choose
    // what it can check.
    const char* name;
    std::function<void(HDC)> set;
};

// The mode comes first, because GDI ignores extents while a mode with fixed units such as MM_TEXT
// is set. With window {2, 2} and viewport {3, 3}, two logical units span three pixels.
void Anisotropic(HDC dc, SIZE window, SIZE viewport, POINT viewportOrigin = {})
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, window.cx, window.cy, nullptr);
    SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
    SetViewportOrgEx(dc, viewportOrigin.x, viewportOrigin.y, nullptr);
}

/// The mapping modes of screens and printers; those of printers run their y axis up.
const Device kDevices[] = {
    {"MM_TEXT", [](HDC) {}},
    {"MM_LOMETRIC", [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }},
    {"MM_HIMETRIC", [](HDC dc) { SetMapMode(dc, MM_HIMETRIC); }},
    {"MM_LOENGLISH", [](HDC dc) { SetMapMode(dc, MM_LOENGLISH); }},
    {"MM_TWIPS", [](HDC dc) { SetMapMode(dc, MM_TWIPS); }},
    {"MM_LOMETRIC, origins moved",
     [](HDC dc) {
         // Logical (300, -200) lands on device pixel (13, -9). The y axis still runs up in this
         // mode, so places further down the canvas have smaller logical y.
         SetMapMode(dc, MM_LOMETRIC);
         SetWindowOrgEx(dc, 300, -200, nullptr);
         SetViewportOrgEx(dc, 13, -9, nullptr);
     }},
    {"3:2",
     [](HDC dc) {
         // CellOn gives x 13, w 107, y 67 and em 32 here: 20, 100 and 48 pixels times 2/3,
         // rounded. The places do not all fall on whole pixels, which tests rounding as well as
         // scaling.
         Anisotropic(dc, {2, 2}, {3, 3});
     }},
    {"2:3",
     [](HDC dc) {
         Anisotropic(dc, {3, 3}, {2, 2});
     }},
    {"isotropic",
     [](HDC dc) {
         // GDI shrinks a viewport extent in this mode to keep units square, so 3:2 across and 5:2
         // down are not both granted. The window extent must be set before the viewport extent, as
         // the adjustment is made against it.
         SetMapMode(dc, MM_ISOTROPIC);
         SetWindowExtEx(dc, 2, 2, nullptr);
         SetViewportExtEx(dc, 3, 5, nullptr);
     }},
    {"mirrored across, 3:2 across and 4:3 down",
     [](HDC dc) {
         // Device x is 200 - 1.5 * x, so the cell's left edge at pixel 20 is logical 120 and its
         // right edge at pixel 180 is logical 13. The em of 48 pixels is 36 units, as the vertical
         // scale is 4:3.
         Anisotropic(dc, {2, 3}, {-3, 4}, {kSide, 0});
     }},
    {"mirrored up and down",
     [](HDC dc) {
         // Device y is 200 - y. Without the moved viewport origin the whole picture would lie
         // above the canvas.
         Anisotropic(dc, {1, 1}, {1, -1}, {0, kSide});
     }},
    {"laid out right to left", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }},
    {"laid out right to left, 3:2",
     [](HDC dc) {
         // Logical x now grows to the left from the right edge of the canvas, so the two ends of
         // the cell swap order, as they do on the mirrored device.
         SetLayout(dc, LAYOUT_RTL);
         Anisotropic(dc, {2, 2}, {3, 3});
     }},
    {"origins moved",
     [](HDC dc) {
         // Logical x maps to x + 18 and logical y to y - 9, so the cell is x 2, w 160, y 109,
         // while the em stays 48.
         SetWindowOrgEx(dc, -7, 4, nullptr);
         SetViewportOrgEx(dc, 11, -5, nullptr);
     }},
};

/// A cell in logical units, and the em that stands kEmOnDevice pixels high there.
struct Cell
{
    // The smaller of the cell's two ends, which on a mirrored or right-to-left device is the one
    // on the right of the canvas.
    int x;
    int w;
    int y;
    int em;
};

// Converts the cell through the mapping of `dc`, so a context whose mapping changes needs a new
// cell. The results are rounded to whole logical units.
Cell CellOn(HDC dc)
{
    // The last two points are 48 pixels apart down the device. Their distance gives the em without
    // the origin, which would otherwise be part of it, and its absolute value serves axes that run
    // up as well as down.
    POINT points[] = {
        {kCellOnDevice.left, kCellOnDevice.top}, {kCellOnDevice.right, kCellOnDevice.top}, {0, 0}, {0, kEmOnDevice}};
    DPtoLP(dc, points, 4);
    return {std::min(points[0].x, points[1].x), std::abs(points[1].x - points[0].x), points[0].y,
            std::abs(points[3].y - points[2].y)};
}

/// Draws on a device context in a cell.
using Member = std::function<void(HDC dc, const Cell& cell)>;

struct Font
{
    const char* name;
    std::wstring file;
    // Chooses in DrawingMembers::All between BPFBDrawing and BTTFDrawing. BFontDrawing is given
    // the file alone.
    bool isType1;
};

/// A ring of 16 by 16 pels.
class RingPattern
{
public:
    RingPattern()
    {
        // Doubled coordinates put the centre at 15, between pels 7 and 8, without fractions: the
        // ring lies between radii 10 and 15 there, which is 5 to 7.5 pels. Rows take two bytes
        // with the leftmost pel in the highest bit, so x = 10 sets 0x20 in the second byte of its
        // row.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (const int dx = 2 * x - 15, dy = 2 * y - 15; dx * dx + dy * dy <= 225 && dx * dx + dy * dy >= 100)
                    m_bits[y * 2 + x / 8] |= 0x80 >> x % 8;
        m_info.orientationBits = 1;
        m_info.unitsPerUnitBase = 960;
    }

    // The pointer leads into this object, so the ring must outlive each drawing that uses it.
    const TCharPattern* Pattern() const { return &m_pattern; }
    const TBitmapFocaInfo* Info() const { return &m_info; }

private:
    // It has to start at zero, because the constructor only sets bits. m_pattern keeps the address
    // of this array, so a copy of a RingPattern would still point at the bits of the original.
    unsigned char m_bits[32] = {};
    TCharPattern m_pattern{.width = 16, .height = 16, .bits = m_bits, .metrics = {}};
    TBitmapFocaInfo m_info;
};

/// Every member that draws, each with the font at the em that a cell asks for.
class DrawingMembers
{
public:
    // Keeps its own copy of the font but opens no file: the members load it when they draw. `code`
    // is a character code, which FreeType turns into a glyph index where one is needed.
    DrawingMembers(const Font& font, unsigned code) : m_font(font), m_code(code) {}

    // The returned functions hold `this`, so they must not outlive this object. Their order and
    // names are part of what is compared with kRecorded, where the name of the font stands before
    // each.
    std::vector<std::pair<std::string, Member>> All()
    {
        // Wraps a pointer to a BFontDrawing method, so that methods with the same parameters share
        // one body. A new drawing is made at each call, so no state passes from one device to the
        // next. At 72 points to the inch a point is one unit, which makes the size equal to the
        // cell's em.
        const auto preview = [this](auto member) {
            return [this, member](HDC dc, const Cell& cell) {
                BFontDrawing drawing(m_font.file.c_str(), 0, cell.em, 72);
                drawing.SetColor(kInk);
                (drawing.*member)(dc, cell.x, cell.w, cell.y, m_code, nullptr);
            };
        };
        // Gives each `draw` a loaded drawing, the glyph index and the outline, and it uses what it
        // needs. The inner lambda has to return void, since ASSERT_TRUE leaves with a plain
        // return; after such a failure the caller carries on with an empty canvas.
        const auto drawing = [this](auto draw) {
            return [this, draw](HDC dc, const Cell& cell) {
                std::unique_ptr<BOlDrawing> loaded;
                if (m_font.isType1)
                    loaded = std::make_unique<BPFBDrawing>();
                else
                    loaded = std::make_unique<BTTFDrawing>();
                ASSERT_TRUE(loaded->LoadFile(m_font.file.c_str(), 0, cell.em, 72));
                loaded->SetColor(kInk);
                // The printing members take their size from here and the screen members from
                // LoadFile. Both get the same em, so either kind fills the cell alike.
                ASSERT_TRUE(loaded->BeginPrint(cell.em, 72));
                // FreeType gives 0 for a character that the font does not have, which would draw
                // the font's glyph for missing characters and still leave ink.
                const int glyph = static_cast<int>(FT_Get_Char_Index(loaded->GetFace(), m_code));
                // The caller owns what GetNewOutlineInfo returns. `draw` gets only a bare pointer
                // into it, so the owner has to stay alive until `draw` returns.
                const std::unique_ptr<TOlOutline> outline(loaded->GetNewOutlineInfo(glyph));
                draw(*loaded, dc, cell, glyph, outline->outline);
            };
        };
        using Glyph = const int;
        return {
            {"BFontDrawing::CharOutHCenter", preview(&BFontDrawing::CharOutHCenter)},
            {"BFontDrawing::PrintHCenter", preview(&BFontDrawing::PrintHCenter)},
            {"BFontDrawing::PrintHCenter2", preview(&BFontDrawing::PrintHCenter2)},
            {"HCenterGlyph", drawing([](BOlDrawing& d, HDC dc, const Cell& c, Glyph g, void*) {
                 d.HCenterGlyph(dc, c.x, c.w, c.y, g);
             })},
            {"HCenterChar", drawing([this](BOlDrawing& d, HDC dc, const Cell& c, Glyph, void*) {
                 // This one takes the character code and not the glyph index, so it needs `this`
                 // and leaves the glyph parameter unnamed.
                 d.HCenterChar(dc, c.x, c.w, c.y, m_code);
             })},
            {"HCenterOutline", drawing([](BOlDrawing& d, HDC dc, const Cell& c, Glyph, void* outline) {
                 d.HCenterOutline(dc, c.x, c.w, c.y, outline);
             })},
            {"PrintHCenter", drawing([](BOlDrawing& d, HDC dc, const Cell& c, Glyph g, void*) {
                 d.PrintHCenter(dc, c.x, c.w, c.y, g);
             })},
            {"PrintHOutline", drawing([](BOlDrawing& d, HDC dc, const Cell& c, Glyph, void* outline) {
                 d.PrintHOutline(dc, c.x, c.w, c.y, outline);
             })},
        };
    }

    /// The members that draw the same whatever the font.
    std::vector<std::pair<std::string, Member>> FontFree()
    {
        // Loads Nimbus Sans whatever m_font is. That is why one object's FontFree is enough for a
        // test, while All runs for each font.
        const auto type1 = [](auto draw) {
            return [draw](HDC dc, const Cell& cell) {
                BPFBDrawing loaded;
                ASSERT_TRUE(loaded.LoadFile(NimbusSansPfbFile().c_str(), 0, cell.em, 72));
                loaded.SetColor(kInk);
                ASSERT_TRUE(loaded.BeginPrint(cell.em, 72));
                draw(loaded, dc, cell);
            };
        };
        return {
            {"Type 1 HCenterGlyph by name",
             type1([](BPFBDrawing& d, HDC dc, const Cell& c) { d.HCenterGlyph(dc, c.x, c.w, c.y, "at"); })},
            {"Type 1 PrintHCenter in a box", type1([](BPFBDrawing& d, HDC dc, const Cell& c) {
                 // The factors of 1.0 make doubles, since braces refuse to narrow an int variable
                 // to double. With 0 as the ratio the baseline is the top of the box, c.y, and
                 // kRecorded holds the same digest as for PrintHCenter with Nimbus Sans.
                 d.PrintHCenter(dc, {1.0 * c.x, 1.0 * c.y, 1.0 * c.w, 1.0 * c.em}, 0, "at");
             })},
            {"DrawHChar",
             [this](HDC dc, const Cell& c) {
                 BRasterDrawing raster(m_ring.Info(), dc, kInk);
                 // The pattern has 16 pels a side, so this scale stretches it to the em: an em of
                 // 48 gives 3.
                 raster.DrawHChar(m_ring.Pattern(), c.em / 16.0, 0, {c.x, c.y, c.w, c.em}, 0);
             }},
            {"PrintHChar",
             [this](HDC dc, const Cell& c) {
                 BRasterDrawing raster(m_ring.Info(), dc, kInk);
                 raster.PrintHChar(m_ring.Pattern(), {1.0 * c.x, 1.0 * c.y, 1.0 * c.w, 1.0 * c.em}, 0, c.em * 6, 0);
             }},
        };
    }

    /// The member that GDI draws in the font that the host selects, which is whatever the system gives for its name:
    /// what it shows depends on the fonts that the machine has.
    static std::pair<std::string, Member> InTheHostsFont()
    {
        // CreateFontW reads a negative height as the height of the em; a positive one would be
        // that of the whole cell with its internal leading, and the character would come out
        // smaller.
        return {"WinHCenterChar", [](HDC dc, const Cell& c) {
                    // An em high in logical units.
                    const UniqueFont font(CreateFontW(-c.em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                      0, 0, 0, 0, L"Tahoma"));
                    // Declared after the font and so destroyed before it: a font must not be
                    // deleted while a device context still has it selected.
                    const ScopedSelect selection(dc, font.get());
                    // WinHCenterChar is static and takes no colour, so the ink comes from the text
                    // colour of the context.
                    SetTextColor(dc, kInk);
                    BOlDrawing::WinHCenterChar(dc, c.x, c.w, c.y, '@');
                }};
    }

private:
    Font m_font;
    unsigned m_code;
    RingPattern m_ring;
};

// Each step mixes one pixel into the product so far, so the place of a pixel counts as well as its
// colour. Unsigned arithmetic wraps at 64 bits, which gives the same digest on each platform.
std::uint64_t DigestOf(const Canvas& canvas)
{
    std::uint64_t digest = 14695981039346656037u;
    for (const COLORREF pixel : canvas.Pixels())
        digest = (digest ^ pixel) * 1099511628211u;
    return digest;
}

/// Clips the canvas to a box given in device pixels, as a host gives it: in logical units. Gives the device pixels that
/// it leaves to be drawn, those that a fill of every logical coordinate reaches.
std::vector<bool> ClipAndFindShownPixels(Canvas& canvas)
{
    // Must differ from kPaper, since a pixel counts as shown when it has exactly this colour.
    constexpr COLORREF kMarker = RGB(1, 2, 3);
    // Rounding to logical units moves the box a little. At 3:2 its left edge at pixel 70 becomes
    // logical 47, which maps back to 70.5. The shown pixels are therefore found by filling and not
    // taken from kClipOnDevice.
    POINT corners[] = {{kClipOnDevice.left, kClipOnDevice.top}, {kClipOnDevice.right, kClipOnDevice.bottom}};
    DPtoLP(canvas.Dc(), corners, 2);
    IntersectClipRect(canvas.Dc(), corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    const UniqueBrush marker(CreateSolidBrush(kMarker));
    // Far larger than the canvas under each mapping in kDevices, yet small enough to scale: at 3:2
    // it reaches 15 million pixels, well within 32 bits.
    const RECT everything{-10'000'000, -10'000'000, 10'000'000, 10'000'000};
    FillRect(canvas.Dc(), &everything, marker.get());
    std::vector<bool> inside;
    for (const COLORREF pixel : canvas.Pixels())
        inside.push_back(pixel == kMarker);
    // The markers have to go before the member draws, because the caller expects bare kPaper
    // wherever the glyph leaves no ink.
    canvas.Clear();
    return inside;
}

using Drawn = DrawnDigest;

/// What each member showed on all the devices, in order, before glyphs were rendered for a device in parts. Only the
/// fonts that the toolkit loads itself are recorded.
const std::vector<Drawn> kRecorded = {
    {"DejaVu Sans BFontDrawing::CharOutHCenter", 0xf0992b2def7c3669},
    {"DejaVu Sans BFontDrawing::PrintHCenter", 0x1dbd16edeb29b466},
    {"DejaVu Sans BFontDrawing::PrintHCenter2", 0x32baa57924aa83ee},
    {"DejaVu Sans HCenterGlyph", 0xf0992b2def7c3669},
    {"DejaVu Sans HCenterChar", 0xf0992b2def7c3669},
    {"DejaVu Sans HCenterOutline", 0x2c5d68dd7711494c},
    {"DejaVu Sans PrintHCenter", 0x32baa57924aa83ee},
    {"DejaVu Sans PrintHOutline", 0x32baa57924aa83ee},
    {"Nimbus Sans BFontDrawing::CharOutHCenter", 0x59defbf0db96bc68},
    {"Nimbus Sans BFontDrawing::PrintHCenter", 0xd52adeeb8870f61d},
    {"Nimbus Sans BFontDrawing::PrintHCenter2", 0xfae12d71db43c806},
    {"Nimbus Sans HCenterGlyph", 0x59defbf0db96bc68},
    {"Nimbus Sans HCenterChar", 0x59defbf0db96bc68},
    {"Nimbus Sans HCenterOutline", 0xf3ff8177c7b6cef4},
    {"Nimbus Sans PrintHCenter", 0xfae12d71db43c806},
    {"Nimbus Sans PrintHOutline", 0xfae12d71db43c806},
    {"Type 1 HCenterGlyph by name", 0x59defbf0db96bc68},
    {"Type 1 PrintHCenter in a box", 0xfae12d71db43c806},
    {"DrawHChar", 0xf19fff34a8d8e4fa},
    {"PrintHChar", 0x939899b7239dbfa4},
};

/// Draws on every device, whole and clipped: clipped, each shows inside the clip box what it shows whole, and nothing
/// outside it. Gives a digest of the whole drawings, in the order of the devices.
std::uint64_t DrawOnEveryDevice(const std::string& name, const Member& draw)
{
    std::uint64_t digest = 0;
    for (const Device& device : kDevices)
    {
        // Names both the member and the device, as one failing expectation otherwise looks like
        // any other in these loops.
        const std::string what = name + " on " + device.name;
        Canvas whole(kSide, kSide, kPaper);
        device.set(whole.Dc());
        draw(whole.Dc(), CellOn(whole.Dc()));
        // Two empty canvases would agree with each other, so the comparison below proves something
        // only if there is ink.
        EXPECT_GT(whole.InkCount(), 20) << what;
        // The multiplication makes the order of devices count. Adding, removing or moving an entry
        // of kDevices changes each digest in kRecorded.
        digest = digest * 31 + DigestOf(whole);

        Canvas clipped(kSide, kSide, kPaper);
        device.set(clipped.Dc());
        // Runs after the mapping is set, because the clip box is handed over in logical units, and
        // before the member draws, because it paints over the canvas and clears it.
        const std::vector<bool> inside = ClipAndFindShownPixels(clipped);
        draw(clipped.Dc(), CellOn(clipped.Dc()));
        const std::vector<COLORREF> shown = clipped.Pixels();
        const std::vector<COLORREF> all = whole.Pixels();
        int differing = 0;
        int inked = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            // Adds one for a pixel that differs from the whole drawing inside the box or from bare
            // paper outside it, so both a wrong cut and a leak past the clip are counted.
            differing += shown[i] != (inside[i] ? all[i] : kPaper);
            inked += inside[i] && all[i] != kPaper;
        }
        EXPECT_EQ(differing, 0) << what << ", clipped";
        // Makes sure that the box really cuts through ink; otherwise a member that drew nothing
        // when clipped would pass.
        EXPECT_GT(inked, 0) << what << ", clipped";
    }
    return digest;
}

class DrawingDevices : public EngineTest
{
protected:
    // GoogleTest builds a new fixture for each test, and these objects live until that test ends,
    // so the functions from All and FontFree stay usable throughout it.
    DrawingMembers m_dejaVu{{"DejaVu Sans", DejaVuSansFile(), false}, '@'};
    DrawingMembers m_nimbus{{"Nimbus Sans", NimbusSansPfbFile(), true}, '@'};
};

TEST_F(DrawingDevices, EveryMemberShowsOnEveryDeviceWhatItShowedAndClippedWhatItShowsWhole)
{
    // Filled in the order of kRecorded: eight members with DejaVu Sans, the same eight with Nimbus
    // Sans, then the four that ignore the font. The vectors are compared entry by entry, so a new
    // member needs its digest at the matching place.
    std::vector<Drawn> drawn;
    for (auto [font, members] : {std::pair{"DejaVu Sans ", &m_dejaVu}, std::pair{"Nimbus Sans ", &m_nimbus}})
        for (const auto& [member, draw] : members->All())
            drawn.push_back({font + member, DrawOnEveryDevice(font + member, draw)});
    for (const auto& [member, draw] : m_dejaVu.FontFree())
        drawn.push_back({member, DrawOnEveryDevice(member, draw)});
    EXPECT_EQ(drawn, kRecorded);

    const auto [member, draw] = DrawingMembers::InTheHostsFont();
    // The digest is dropped, but the checks for ink and clipping inside the call still apply.
    DrawOnEveryDevice(member, draw);
}

TEST_F(DrawingDevices, EveryKindOfOutlineShowsOnEveryDeviceClippedWhatItShowsWhole)
{
    // Lines alone; two boxes that overlap, with the engine's flag; and a slanted bar whose edges are flat curves.
    const ScratchFolder folder;
    DrawingMembers lines({"DejaVu Sans", DejaVuSansFile(), false}, 'H');
    // The file lies in `folder` and is opened again at each drawing, so the folder has to outlive
    // the loop below.
    DrawingMembers overlapping({"an overlapping bar", OverlappingBarFont(folder), false}, 0x25AC);
    DrawingMembers flat({"a flat-curved bar", FlatCurvedBarFont(folder), false}, 0x25AC);
    for (auto [kind, members] :
         {std::pair{"lines ", &lines}, std::pair{"overlapping ", &overlapping}, std::pair{"flat curves ", &flat}})
        for (const auto& [member, draw] : members->All())
            DrawOnEveryDevice(kind + member, draw);
}

TEST_F(DrawingDevices, ARecordingThatCannotTellWhatItShowsGetsEveryMembersWholeGlyph)
{
    std::vector<std::pair<std::string, Member>> members = m_dejaVu.All();
    for (auto& member : m_dejaVu.FontFree())
        members.push_back(member);
    members.push_back(DrawingMembers::InTheHostsFont());
    // Picks by position the device whose y axis runs down and one whose axis runs up, so the first
    // two entries of kDevices must keep their places.
    const Device recorded[] = {kDevices[0], kDevices[1]};
    for (const Device& device : recorded)
    {
        for (const auto& [name, draw] : members)
        {
            Canvas direct(kSide, kSide, kPaper);
            device.set(direct.Dc());
            draw(direct.Dc(), CellOn(direct.Dc()));
            EXPECT_GT(direct.InkCount(), 20) << name << " on " << device.name;

            // Without a file name the recording is kept in memory, and without a frame GDI works
            // out the bounds from what is drawn.
            const HDC recorder = CreateEnhMetaFileW(direct.Dc(), nullptr, nullptr, nullptr);
            // The recorder is a context of its own and starts at MM_TEXT, so it needs the mapping
            // again before CellOn can work out the cell.
            device.set(recorder);
            draw(recorder, CellOn(recorder));
            const HENHMETAFILE recording = CloseEnhMetaFile(recorder);
            ENHMETAHEADER header{};
            GetEnhMetaFileHeader(recording, sizeof header, &header);
            // The bounds in the header include their last column and row while a RECT leaves them
            // out, hence the 1. Playing into this rectangle puts the picture back where it was
            // drawn, at about its own size.
            const RECT bounds{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1,
                              header.rclBounds.bottom + 1};
            Canvas played(kSide, kSide, kPaper);
            PlayEnhMetaFile(played.Dc(), recording, &bounds);
            DeleteEnhMetaFile(recording);
            // Played back, the picture may be a little larger or smaller, but it is all there.
            EXPECT_GT(played.InkCount(), direct.InkCount() / 2) << name << " recorded on " << device.name;
        }
    }
}

/// A pixel of a canvas at MM_TEXT whose ink is strongest, all round it within `margin` pixels too, nearest the middle
/// of all ink. The margin keeps it clear of edges, which a glyph magnified a thousand times may take a little farther.
BPoint InkedPixelIn(const Canvas& canvas, int margin)
{
    const std::vector<COLORREF> pixels = canvas.Pixels();
    // Gives 0 beyond the canvas, so a pixel closer to the border than the margin is never taken as
    // surrounded by ink.
    const auto strength = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
            return 0;
        const COLORREF pixel = pixels[y * canvas.Width() + x];
        return std::abs(GetRValue(pixel) - GetRValue(kPaper)) + std::abs(GetGValue(pixel) - GetGValue(kPaper)) +
               std::abs(GetBValue(pixel) - GetBValue(kPaper));
    };
    std::vector<BPoint> ink = canvas.Ink();
    int strongest = 0;
    for (const BPoint& at : ink)
        strongest = std::max(strongest, strength(at.x, at.y));
    const BRect bounds = canvas.InkBounds();
    const BPoint middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    // Distance is counted as steps across plus steps down, and the first pixel that qualifies
    // wins.
    std::ranges::sort(ink, {}, [&](const BPoint& at) { return std::abs(at.x - middle.x) + std::abs(at.y - middle.y); });
    const auto isStrongRound = [&](const BPoint& at, int within) {
        for (int y = at.y - within; y <= at.y + within; ++y)
            for (int x = at.x - within; x <= at.x + within; ++x)
                if (strength(x, y) < strongest)
                    return false;
        return true;
    };
    // Thin strokes may have no pixel with full ink all round it. The second pass asks only for the
    // strongest ink at the pixel itself. The canvas must have ink, which the caller asserts
    // beforehand.
    for (const int within : {margin, 0})
        for (const BPoint& at : ink)
            if (isStrongRound(at, within))
                return at;
    return ink.front();
}

TEST_F(DrawingDevices, UnderAnyMagnificationACanvasInsideTheGlyphIsInked)
{
    // Glyphs of a 12-pixel and a 1,200-pixel em; the canvas shows the middle of one of their inked pixels, a logical
    // unit that spans thousands of device pixels.
    constexpr int kCanvas = 64;
    // The host's font is left out: GDI draws that character itself, and under Wine renders no font of 120,000 pixels
    // an em.
    std::vector<std::pair<std::string, Member>> members = m_dejaVu.All();
    for (auto& member : m_dejaVu.FontFree())
        members.push_back(member);
    for (const int em : {12, 1'200})
    {
        // For an em of 12 this is a square of 16 pixels with the baseline at 12, which leaves four
        // rows for what hangs below it.
        const Cell cell{0, em * 4 / 3, em, em};
        for (const auto& [name, draw] : members)
        {
            Canvas plain(cell.w, cell.w, kPaper);
            draw(plain.Dc(), cell);
            ASSERT_GT(plain.InkCount(), 0) << name;
            // The margin is 0 pixels for the small em and 6 for the large one, whose strokes are
            // wide enough for it.
            const BPoint inked = InkedPixelIn(plain, em / 200);
            // At the last scale the larger em is 2.4e9 device pixels high, more than an int holds,
            // while the canvas still shows only 64 of them.
            for (const int scale : {1'000, 10'000, 100'000, 1'000'000, 2'000'000})
            {
                Canvas canvas(kCanvas, kCanvas, kPaper);
                SetMapMode(canvas.Dc(), MM_ANISOTROPIC);
                SetWindowExtEx(canvas.Dc(), 1, 1, nullptr);
                SetViewportExtEx(canvas.Dc(), scale, scale, nullptr);
                SetWindowOrgEx(canvas.Dc(), inked.x, inked.y, nullptr);
                // Puts the middle of the chosen pixel at the middle of the canvas. At 1,000:1 that
                // pixel spans device -468 to 532, so the 64 visible pixels lie well inside it and
                // all 4,096 must be inked.
                SetViewportOrgEx(canvas.Dc(), kCanvas / 2 - scale / 2, kCanvas / 2 - scale / 2, nullptr);
                draw(canvas.Dc(), cell);
                EXPECT_EQ(canvas.InkCount(), kCanvas * kCanvas) << name << ", em " << em << ", at " << scale << ":1";
            }
        }
    }
}

TEST_F(DrawingDevices, SizesThatAreNotSizesAreRefusedAndPrintNothing)
{
    for (const double size : {HUGE_VAL, -HUGE_VAL, std::nan(""), 0.0, -12.0})
    {
        BTTFDrawing drawing;
        ASSERT_TRUE(drawing.LoadFile(DejaVuSansFile().c_str(), 0, 48, 72));
        ASSERT_TRUE(drawing.BeginPrint(48, 72));
        // A refused size also ends the printing begun just above: PrintHCenter below must leave no
        // ink and may not go on with 48.
        EXPECT_FALSE(drawing.BeginPrint(size, 72)) << size;
        // Unlike BeginPrint, this keeps the former size when it refuses, which HCenterChar shows
        // at the end of the loop.
        drawing.SetPointSize(size, 72);
        // Built with a bad size, this preview has no earlier one to fall back on and draws
        // nothing. `resized` begins with a good size and must keep the box that goes with it.
        const BFontDrawing preview(DejaVuSansFile().c_str(), 0, size, 72);
        BFontDrawing resized(DejaVuSansFile().c_str(), 0, 48, 72);
        resized.SetPointSize(size);
        double baseline = 0;
        EXPECT_EQ(resized.GetBoxPxSize(baseline),
                  BFontDrawing(DejaVuSansFile().c_str(), 0, 48, 72).GetBoxPxSize(baseline))
            << size;

        Canvas canvas(kSide, kSide, kPaper);
        const int glyph = static_cast<int>(FT_Get_Char_Index(drawing.GetFace(), '@'));
        drawing.PrintHCenter(canvas.Dc(), 20, 160, 100, glyph);
        preview.PrintHCenter2(canvas.Dc(), 20, 160, 100, '@', nullptr);
        // Covers both prints above, so it has to come before HCenterChar puts ink on the same
        // canvas.
        EXPECT_EQ(canvas.InkCount(), 0) << size;
        // The size that the drawing had stays.
        drawing.HCenterChar(canvas.Dc(), 20, 160, 100, '@');
        EXPECT_GT(canvas.InkCount(), 100) << size;
    }
}

TEST_F(DrawingDevices, PixelSizesThatAreNotSizesAreRefusedAndTheSizeThatWasStays)
{
    // Differs from the 48 given at loading, so falling back to the loaded size in place of the
    // last good one would show.
    constexpr int kPixels = 30;
    // Gathers all that depends on the size: the box, the baseline that GetBoxPxSize writes through
    // its argument, and the pixels. Two drawings compare equal only if all of these agree.
    const auto drawn = [](auto& drawing, auto draw) {
        double baseline = 0;
        const BSizeD box = drawing.GetBoxPxSize(baseline);
        Canvas canvas(kSide, kSide, kPaper);
        draw(canvas.Dc());
        return std::tuple(box.width, box.height, baseline, canvas.Pixels());
    };
    BFontDrawing sizedPreview(DejaVuSansFile().c_str(), 0, 48, 72);
    sizedPreview.SetPixelSize(kPixels);
    BTTFDrawing sizedDrawing;
    ASSERT_TRUE(sizedDrawing.LoadFile(DejaVuSansFile().c_str(), 0, 48, 72));
    sizedDrawing.SetPixelSize(kPixels);
    const auto drawPreview = [](const BFontDrawing& preview) {
        // Holds the preview by reference, so the preview must still exist when the function runs;
        // here both are used within one expression.
        return [&](HDC dc) { preview.CharOutHCenter(dc, 20, 160, 100, '@', nullptr); };
    };
    const auto drawDrawing = [](BTTFDrawing& drawing) {
        return [&](HDC dc) { drawing.HCenterChar(dc, 20, 160, 100, '@'); };
    };
    const auto previewAtSize = drawn(sizedPreview, drawPreview(sizedPreview));
    const auto drawingAtSize = drawn(sizedDrawing, drawDrawing(sizedDrawing));
    // Rules out that the comparisons below match merely because each box is empty.
    ASSERT_GT(std::get<0>(previewAtSize), 0);

    for (const double size : {HUGE_VAL, -HUGE_VAL, std::nan(""), 0.0, -12.0})
    {
        BFontDrawing preview(DejaVuSansFile().c_str(), 0, 48, 72);
        preview.SetPixelSize(kPixels);
        preview.SetPixelSize(size);
        EXPECT_EQ(drawn(preview, drawPreview(preview)), previewAtSize) << size;

        BTTFDrawing drawing;
        ASSERT_TRUE(drawing.LoadFile(DejaVuSansFile().c_str(), 0, 48, 72));
        drawing.SetPixelSize(kPixels);
        drawing.SetPixelSize(size);
        EXPECT_EQ(drawn(drawing, drawDrawing(drawing)), drawingAtSize) << size;
    }
}

TEST_F(DrawingDevices, APlaceBeyondTheCoordinatesIsNotMovedToTheirEnd)
{
    // The window origin puts the canvas at an end of the coordinates; each member is given a place beyond it, worked
    // out from far values, and for comparison one that the canvas shows.
    constexpr int kEm = 48;
    // With the window origin at INT_MIN this is device pixel 2. A box from here that is -1000 wide
    // has its middle at INT_MIN - 498, which no int holds; clamped to INT_MIN, the ring would
    // wrongly appear at the edge of the canvas.
    constexpr int kNearEnd = INT_MIN + 2;
    BPFBDrawing type1;
    ASSERT_TRUE(type1.LoadFile(NimbusSansPfbFile().c_str(), 0, kEm, 72));
    ASSERT_TRUE(type1.BeginPrint(kEm, 72));
    const RingPattern ring;
    // The scale of 1.5 makes the 16 pels 24 pixels wide, which just fills the box of the case that
    // is shown.
    const auto drawRing = [&](const BRect& box, int baseline) {
        return [&ring, box, baseline](HDC dc) {
            BRasterDrawing(ring.Info(), dc, kInk).DrawHChar(ring.Pattern(), 1.5, 0, box, baseline);
        };
    };
    const auto printRing = [&](const BRectD& box) {
        return
            [&ring, box](HDC dc) { BRasterDrawing(ring.Info(), dc, kInk).PrintHChar(ring.Pattern(), box, 0, 288, 0); };
    };
    // The baseline lies at the top plus `ratio` times the height. In the case at the end it falls
    // on INT_MAX, device row 0, so what shows is the part below the baseline; the letter g has
    // one.
    const auto printInBox = [&](const BRectD& box, double ratio) {
        return [&type1, box, ratio](HDC dc) { type1.PrintHCenter(dc, box, ratio, "g"); };
    };
    const struct
    {
        const char* name;
        POINT windowOrigin;
        std::function<void(HDC)> draw;
        bool isShown;
    } cases[] = {
        // The glyph's baseline lies 6.4e8 pixels below the canvas; its descender reaches the canvas from INT_MAX.
        {"Type 1 PrintHCenter in a box, far below",
         {INT_MAX, INT_MAX},
         printInBox({INT_MAX - 64.0, INT_MAX, 128, INT_MAX - 1.0}, 0.3),
         false},
        {"Type 1 PrintHCenter in a box, far across",
         {INT_MAX, INT_MAX},
         printInBox({INT_MAX * 2.0, INT_MAX - 1000.0, 128, 1000}, 1),
         false},
        {"Type 1 PrintHCenter in a box, not a number", {0, 0}, printInBox({std::nan(""), 0, 64, 40}, 0.8), false},
        {"Type 1 PrintHCenter in a box, at the end",
         {INT_MAX, INT_MAX},
         printInBox({INT_MAX - 64.0, INT_MAX - 1000.0, 128, 1000}, 1),
         true},
        {"DrawHChar, far left", {INT_MIN, INT_MIN}, drawRing({kNearEnd, kNearEnd, INT_MIN, kEm}, 0), false},
        {"DrawHChar, a little left", {INT_MIN, INT_MIN}, drawRing({kNearEnd, kNearEnd, -1000, kEm}, 0), false},
        {"DrawHChar, far above", {INT_MIN, INT_MIN}, drawRing({kNearEnd, kNearEnd, 24, kEm}, -1000), false},
        {"DrawHChar, at the end", {INT_MIN, INT_MIN}, drawRing({kNearEnd, kNearEnd, 24, kEm}, 0), true},
        {"PrintHChar, far left", {INT_MIN, INT_MIN}, printRing({kNearEnd, kNearEnd, INT_MIN, kEm}), false},
        {"PrintHChar, a little left", {INT_MIN, INT_MIN}, printRing({kNearEnd, kNearEnd, -1000, kEm}), false},
        {"PrintHChar, at the end", {INT_MIN, INT_MIN}, printRing({kNearEnd, kNearEnd, 48, kEm}), true},
    };
    for (const auto& [name, windowOrigin, draw, isShown] : cases)
    {
        Canvas canvas(64, 64, kPaper);
        // At MM_TEXT a device place is the logical one less this origin, so the canvas shows the
        // 64 units that start here.
        SetWindowOrgEx(canvas.Dc(), windowOrigin.x, windowOrigin.y, nullptr);
        draw(canvas.Dc());
        if (isShown)
            EXPECT_GT(canvas.InkCount(), 20) << name;
        else
            EXPECT_EQ(canvas.InkCount(), 0) << name;
    }
}

TEST_F(DrawingDevices, PlacesAtTheEndsOfTheCoordinatesNeitherTrapNorInkWhatTheGlyphCannotReach)
{
    // Used for x, width and baseline alike, which makes 512 combinations for each member, device
    // and em. One more value would make it 729.
    constexpr int kPlaces[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 32, 48, INT_MAX};
    const Device devices[] = {
        {"MM_TEXT", [](HDC) {}},
        {"MM_LOMETRIC", [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }},
        {"2:3",
         [](HDC dc) {
             Anisotropic(dc, {3, 3}, {2, 2});
         }},
        {"1:2,000,000",
         [](HDC dc) {
             // Even INT_MAX is only about 1,074 pixels from the origin here, and a glyph shrinks
             // to far less than a pixel.
             Anisotropic(dc, {2'000'000, 2'000'000}, {1, 1});
         }},
        {"2,000,000:1",
         [](HDC dc) {
             // One unit spans two million pixels, so INT_MAX lands near 4.3e15, far past what 32
             // bits hold.
             Anisotropic(dc, {1, 1}, {2'000'000, 2'000'000});
         }},
        {"origin at 2^30", [](HDC dc) { SetWindowOrgEx(dc, 1 << 30, 1 << 30, nullptr); }},
        {"origin at -2^30", [](HDC dc) { SetWindowOrgEx(dc, -(1 << 30), -(1 << 30), nullptr); }},
    };
    // Ems of 12 pixels and of the largest glyph that is rendered.
    for (const int em : {12, kMaxGlyphSide})
    {
        BFontDrawing preview(DejaVuSansFile().c_str(), 0, em, 72);
        BTTFDrawing drawing;
        ASSERT_TRUE(drawing.LoadFile(DejaVuSansFile().c_str(), 0, em, 72));
        ASSERT_TRUE(drawing.BeginPrint(em, 72));
        const int glyph = static_cast<int>(FT_Get_Char_Index(drawing.GetFace(), 'a'));
        // Shared by the outline members below, which get only the bare pointer inside it, so it
        // has to live through the loops.
        const std::unique_ptr<TOlOutline> outline(drawing.GetNewOutlineInfo(glyph));
        BPFBDrawing type1;
        ASSERT_TRUE(type1.LoadFile(NimbusSansPfbFile().c_str(), 0, em, 72));
        ASSERT_TRUE(type1.BeginPrint(em, 72));
        const RingPattern ring;
        // These functions refer to the drawings above and use them again and again without loading
        // anew, so the drawings must outlive the array.
        const std::pair<const char*, std::function<void(HDC, int, int, int)>> members[] = {
            {"CharOutHCenter", [&](HDC dc, int x, int w, int y) { preview.CharOutHCenter(dc, x, w, y, 'a', nullptr); }},
            {"PrintHCenter2", [&](HDC dc, int x, int w, int y) { preview.PrintHCenter2(dc, x, w, y, 'a', nullptr); }},
            {"PrintHCenter", [&](HDC dc, int x, int w, int y) { drawing.PrintHCenter(dc, x, w, y, glyph); }},
            {"PrintHOutline",
             [&](HDC dc, int x, int w, int y) { drawing.PrintHOutline(dc, x, w, y, outline->outline); }},
            {"BFontDrawing::PrintHCenter",
             [&](HDC dc, int x, int w, int y) { preview.PrintHCenter(dc, x, w, y, 'a', nullptr); }},
            {"HCenterGlyph", [&](HDC dc, int x, int w, int y) { drawing.HCenterGlyph(dc, x, w, y, glyph); }},
            {"HCenterChar", [&](HDC dc, int x, int w, int y) { drawing.HCenterChar(dc, x, w, y, 'a'); }},
            {"HCenterOutline",
             [&](HDC dc, int x, int w, int y) { drawing.HCenterOutline(dc, x, w, y, outline->outline); }},
            {"Type 1 HCenterGlyph by name", [&](HDC dc, int x, int w, int y) { type1.HCenterGlyph(dc, x, w, y, "a"); }},
            {"Type 1 PrintHCenter in a box",
             [&](HDC dc, int x, int w, int y) {
                 type1.PrintHCenter(dc, {1.0 * x, 1.0 * y, 1.0 * w, 1.0 * em}, 0.8, "a");
             }},
            {"WinHCenterChar", [](HDC dc, int x, int w, int y) { BOlDrawing::WinHCenterChar(dc, x, w, y, 'a'); }},
            {"DrawHChar",
             [&](HDC dc, int x, int w, int y) {
                 BRasterDrawing(ring.Info(), dc, kInk).DrawHChar(ring.Pattern(), em / 16.0, 0, {x, y, w, em}, 0);
             }},
            {"PrintHChar",
             [&](HDC dc, int x, int w, int y) {
                 BRasterDrawing(ring.Info(), dc, kInk)
                     .PrintHChar(ring.Pattern(), {1.0 * x, 1.0 * y, 1.0 * w, 1.0 * em}, 0.5, em * 6, 0);
             }},
        };
        for (const Device& device : devices)
            for (const auto& [name, draw] : members)
                for (const int x : kPlaces)
                    for (const int w : kPlaces)
                        for (const int y : kPlaces)
                        {
                            Canvas canvas(64, 64, kPaper);
                            device.set(canvas.Dc());
                            // On devices other than MM_TEXT no expectation follows: the check is
                            // that the call returns at all.
                            draw(canvas.Dc(), x, w, y);
                            // A glyph centred, or standing, two ems beyond the canvas at 0 to 64 cannot reach it.
                            const std::int64_t middle = x + std::int64_t{w} / 2;
                            // For an em of 12 this means below -24 or above 88. Two ems also leave
                            // room for members that set the baseline inside a box, at most 0.8 em
                            // below y.
                            const auto isFar = [&](std::int64_t at) { return at < -2 * em || at > 64 + 2 * em; };
                            // Only at MM_TEXT are logical units pixels counted from the canvas's
                            // corner, as isFar assumes. The std::string makes this a comparison of
                            // text and not of pointers.
                            if (device.name == std::string("MM_TEXT") && (isFar(middle) || isFar(y)))
                            {
                                EXPECT_EQ(canvas.InkCount(), 0) << name << " at " << x << ", " << w << ", " << y;
                            }
                        }
    }
}

} // namespace

// The clip area: in logical units, the smallest box that holds every logical point that drawing reaches.

#include "glyphkiln/outline/model/ClipBox.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace
{

constexpr int kSide = 40;

struct Mapping
{
    const char* name;
    std::function<void(HDC)> set;
};

void Anisotropic(HDC dc, SIZE viewport, POINT viewportOrigin)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
    SetViewportOrgEx(dc, viewportOrigin.x, viewportOrigin.y, nullptr);
}

/// Every mapping of whole device pixels, with each axis running either way.
const Mapping kMappings[] = {
    {"MM_TEXT", [](HDC) {}},
    {"origins moved",
     [](HDC dc) {
         SetWindowOrgEx(dc, -7, 4, nullptr);
         SetViewportOrgEx(dc, 11, -5, nullptr);
     }},
    {"y up",
     [](HDC dc) {
         Anisotropic(dc, {1, -1}, {0, kSide});
     }},
    {"x to the left",
     [](HDC dc) {
         Anisotropic(dc, {-1, 1}, {kSide, 0});
     }},
    {"both backwards, moved",
     [](HDC dc) {
         Anisotropic(dc, {-1, -1}, {kSide + 3, kSide - 5});
     }},
    {"y up, 2:1",
     [](HDC dc) {
         Anisotropic(dc, {2, -2}, {0, kSide});
     }},
    {"laid out right to left", [](HDC dc) { SetLayout(dc, LAYOUT_RTL); }},
    {"laid out right to left, y up",
     [](HDC dc) {
         SetLayout(dc, LAYOUT_RTL);
         Anisotropic(dc, {1, -1}, {0, kSide});
     }},
};

/// The smallest box of the logical points that a pixel set there shows on the canvas. Each point is set in a colour
/// of its own, which tells it apart on the canvas.
BRect ReachedBox(Canvas& canvas)
{
    constexpr int kReach = 2 * kSide;
    constexpr int kOffset = 128;
    for (int y = -kReach; y <= kReach; ++y)
        for (int x = -kReach; x <= kReach; ++x)
            SetPixelV(canvas.Dc(), x, y, RGB(x + kOffset, y + kOffset, 1));
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const BPoint& at : canvas.Ink())
    {
        const COLORREF pixel = canvas.Pixel(at.x, at.y);
        const int x = GetRValue(pixel) - kOffset;
        const int y = GetGValue(pixel) - kOffset;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(ClipArea, HoldsJustTheLogicalPointsThatDrawingReachesWhicheverWayTheAxesRun)
{
    for (const Mapping& mapping : kMappings)
    {
        for (const bool clipped : {false, true})
        {
            Canvas canvas(kSide, kSide);
            mapping.set(canvas.Dc());
            if (clipped)
            {
                // A box of device pixels 5 to 29 across and 8 to 19 down, given in logical units as a host gives it.
                POINT corners[] = {{5, 8}, {30, 20}};
                DPtoLP(canvas.Dc(), corners, 2);
                IntersectClipRect(canvas.Dc(), corners[0].x, corners[0].y, corners[1].x, corners[1].y);
            }
            const std::optional<BRect> area = GetClipArea(canvas.Dc());
            ASSERT_TRUE(area) << mapping.name;
            EXPECT_EQ(*area, ReachedBox(canvas)) << mapping.name << (clipped ? ", clipped" : "");
        }
    }
}

TEST(ClipArea, IsEmptyWhereNothingIsShownAndAbsentWhereTheDeviceCannotTell)
{
    Canvas canvas(kSide, kSide);
    IntersectClipRect(canvas.Dc(), 0, 0, 0, 0);
    EXPECT_EQ(GetClipArea(canvas.Dc()), BRect{});

    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetClipArea(recorder), std::nullopt);
    DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
}

} // namespace

/*
 * Folds the world transform and mapping mode of a device context into one affine map of doubles,
 * and tests, inverts and chains such maps by plain arithmetic. `InDevicePixels` works on the
 * context itself: it saves the state, resets what `DeviceMapping::Of` reads, and restores the
 * state when it ends. A map taken before that reset still tells where logical points belong.
 */
#include "glyphkiln/outline/model/DeviceMapping.h"

#include <cmath>

DeviceMapping DeviceMapping::Of(HDC dc)
{
    XFORM world{1, 0, 0, 1, 0, 0};
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};
    if (!GetWorldTransform(dc, &world) || !GetWindowOrgEx(dc, &windowOrigin) ||
        !GetViewportOrgEx(dc, &viewportOrigin) || !GetWindowExtEx(dc, &windowExtent) ||
        !GetViewportExtEx(dc, &viewportExtent) || windowExtent.cx == 0 || windowExtent.cy == 0)
        return {};

    // The world transform comes first; the mapping mode then takes the window onto the viewport.
    const double sx = static_cast<double>(viewportExtent.cx) / windowExtent.cx;
    // With a viewport extent of 200 over a window extent of 100, `sy` is 2; an `eDy` of 5, a
    // window origin of 1 and a viewport origin of 10 then give `dy` = (5 - 1) * 2 + 10 = 18.
    const double sy = static_cast<double>(viewportExtent.cy) / windowExtent.cy;
    return {.xx = world.eM11 * sx,
            .xy = world.eM21 * sx,
            .yx = world.eM12 * sy,
            .yy = world.eM22 * sy,
            .dx = (world.eDx - windowOrigin.x) * sx + viewportOrigin.x,
            .dy = (world.eDy - windowOrigin.y) * sy + viewportOrigin.y};
}

bool DeviceMapping::IsWholeShift() const
{
    return xx == 1 && xy == 0 && yx == 0 && yy == 1 && dx == std::trunc(dx) && dy == std::trunc(dy);
}

std::optional<DeviceMapping> DeviceMapping::Inverse() const
{
    const double determinant = xx * yy - xy * yx;
    if (determinant == 0 || !std::isfinite(determinant))
        return std::nullopt;
    const double ixx = yy / determinant;
    const double ixy = -xy / determinant;
    const double iyx = -yx / determinant;
    const double iyy = xx / determinant;
    return DeviceMapping{ixx, ixy, iyx, iyy, -(ixx * dx + ixy * dy), -(iyx * dx + iyy * dy)};
}

DeviceMapping DeviceMapping::Then(const DeviceMapping& next) const
{
    return {next.xx * xx + next.xy * yx, next.xx * xy + next.xy * yy,           next.yx * xx + next.yy * yx,
            next.yx * xy + next.yy * yy, next.xx * dx + next.xy * dy + next.dx, next.yx * dx + next.yy * dy + next.dy};
}

InDevicePixels::InDevicePixels(HDC dc) : m_dc(dc), m_saved(SaveDC(dc))
{
    if (!m_saved)
        return;
    // World transforms work only in the advanced graphics mode, so this must come before the reset
    // below.
    SetGraphicsMode(dc, GM_ADVANCED);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

InDevicePixels::~InDevicePixels()
{
    // Restoring by number also drops any states that were saved later and not yet restored.
    if (m_saved)
        RestoreDC(m_dc, m_saved);
}

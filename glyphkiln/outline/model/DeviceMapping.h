#pragma once

#include "corelane/geometry/GeometryTypes.h"

#include <optional>
#include <windows.h>

/// Where the logical coordinates of a device context land on its pixels: the world transform and the mapping mode,
/// with their origins, taken together. A point (x, y) lands at (xx x + xy y + dx, yx x + yy y + dy).
struct DeviceMapping
{
    double xx = 1;
    double xy = 0;
    double yx = 0;
    double yy = 1;
    double dx = 0;
    double dy = 0;

    /// The mapping that `dc` draws with; no change of coordinates for a device that cannot tell, as a metafile.
    static DeviceMapping Of(HDC dc);

    /// True when a logical pixel is a device pixel: no scale, turn, mirror or fraction of a pixel, as at MM_TEXT.
    bool IsWholeShift() const;

    BPointD operator()(const BPointD& point) const
    {
        return {xx * point.x + xy * point.y + dx, yx * point.x + yy * point.y + dy};
    }

    /// The way back from pixels to logical coordinates; nothing when the mapping flattens the plane.
    std::optional<DeviceMapping> Inverse() const;

    /// This mapping, and `next` after it.
    DeviceMapping Then(const DeviceMapping& next) const;
};

/// While it lives, `dc` draws in its own pixels: its world transform and mapping mode are set aside, and restored, with
/// all else that the device context holds, when it ends. Its clip region stays, as it is kept in pixels.
class InDevicePixels
{
public:
    explicit InDevicePixels(HDC dc);
    InDevicePixels(const InDevicePixels&) = delete;
    InDevicePixels& operator=(const InDevicePixels&) = delete;
    ~InDevicePixels();

    /// False when the device context could not be saved; it is then left as it was.
    bool IsSet() const { return m_saved != 0; }

private:
    HDC m_dc;
    int m_saved;
};

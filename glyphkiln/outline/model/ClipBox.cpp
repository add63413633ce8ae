#include "glyphkiln/outline/model/ClipBox.h"

#include "glyphkiln/outline/model/DeviceMapping.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{

/// The extent from `low` to `high`, as far as an int reaches.
int Span(LONG low, LONG high)
{
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{high} - low, INT_MAX));
}

} // namespace

std::optional<BRect> GetClipArea(HDC dc)
{
    RECT box{};
    switch (GetClipBox(dc, &box))
    {
    case ERROR:
        return std::nullopt;
    case NULLREGION:
        return BRect{};
    default: {
        // GDI gives the corners where the mapping puts them: under the metric modes, whose y axis runs up, the top
        // holds the larger value, and under a mirrored mapping the left does.
        const auto [left, right] = std::minmax(box.left, box.right);
        const auto [top, bottom] = std::minmax(box.top, box.bottom);
        return BRect{left, top, Span(left, right), Span(top, bottom)};
    }
    }
}

std::optional<BRect> GetDeviceClipArea(HDC dc)
{
    // A metafile would record the change of state, so it is asked first.
    if (!GetClipArea(dc))
        return std::nullopt;
    const InDevicePixels inPixels(dc);
    if (!inPixels.IsSet())
        return std::nullopt;
    return GetClipArea(dc);
}

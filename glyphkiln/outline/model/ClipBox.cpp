#include "glyphkiln/outline/model/ClipBox.h"

#include "glyphkiln/outline/model/DeviceMapping.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace
{

/// The first coordinate shown along an axis whose clip box runs from `from` to `to`. The box holds its first edge and
/// not its last, so along an axis that runs backwards the larger value is shown and the smaller is not.
int First(LONG from, LONG to)
{
    return from <= to ? from : to + 1;
}

/// The extent between two edges, as far as an int reaches.
int Span(LONG from, LONG to)
{
    return static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{to} - from), INT_MAX));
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
    default:
        // GDI gives the corners where the mapping puts them: under the metric modes, whose y axis runs up, the top
        // holds the larger value, and under a mirrored mapping the left does.
        return BRect{First(box.left, box.right), First(box.top, box.bottom), Span(box.left, box.right),
                     Span(box.top, box.bottom)};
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

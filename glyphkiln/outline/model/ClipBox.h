#pragma once

#include "corelane/geometry/GeometryTypes.h"

#include <optional>
#include <windows.h>

/// The smallest rectangle that holds all that drawing on `dc` can reach, in logical units, its corners in order
/// whichever way the mapping runs; an empty one when it reaches nothing. Nothing when the device cannot tell, as a
/// metafile cannot.
std::optional<BRect> GetClipArea(HDC dc);

/// The same in the device's own pixels, which a logical unit may hold thousands of or a fraction of. The device context
/// is left as it was; a metafile is not asked twice.
std::optional<BRect> GetDeviceClipArea(HDC dc);

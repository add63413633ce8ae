#pragma once

#include "corelane/geometry/GeometryTypes.h"

#include <optional>
#include <windows.h>

/// The smallest rectangle that holds all that drawing on `dc` can reach, in logical units; an empty one when it
/// reaches nothing. Nothing when the device cannot tell, as a metafile cannot.
std::optional<BRect> GetClipArea(HDC dc);

#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/engine/EngineTypes.h"

#include <cstddef>
#include <memory>

/// Releases an outline's arrays through the engine, then deletes the record.
struct OutlineDeleter
{
    void operator()(FT_Outline* outline) const;
};

/// Owner of an engine outline, such as `BOlDrawing::GetNewOutline` and `TOlOutline::NewFreeOutline` return.
using UniqueOutline = std::unique_ptr<FT_Outline, OutlineDeleter>;

/// Null when the engine is not running or cannot hold that many points.
UniqueOutline NewOutline(std::size_t points, std::size_t contours);

/// Null for null, and where `NewOutline` fails.
UniqueOutline CopyOutline(const FT_Outline* source);

/// The extent of all points, on the curve or not; all zero for null.
BRect GetOutlineCBox(const FT_Outline* outline);

/// Loads a glyph in font units, turned by the face's rotation. The outline is the face's and lasts until its next
/// load. Null when the glyph cannot be loaded.
const FT_Outline* LoadUnscaledOutline(FT_Face face, unsigned glyph);

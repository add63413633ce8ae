#pragma once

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

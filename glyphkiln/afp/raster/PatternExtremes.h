#pragma once

// The font-wide values of a raster character set that follow from its patterns. Without patterns none changes.

#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"

#include <cstdint>
#include <vector>

std::uint64_t TotalPatternBytes(const std::vector<TCharPattern*>& patterns);

/// The editor's recomputation; see `BBitmapChsLoader::UpdateThreshold`. True when a value changed.
bool UpdateFocaExtremes(TBitmapFocaInfo& info, const std::vector<TCharPattern*>& patterns, bool force);

/// The milder recomputation before a save, which changes only the orientation records: the box stays, ascender and
/// descender are refreshed even when the baseline offset is uniform, and the baseline extent never shrinks.
void RecomputeFocaMetrics(const TBitmapFocaInfo* info, const std::vector<TCharPattern*>& patterns);

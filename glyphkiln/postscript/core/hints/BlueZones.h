#pragma once

// Blue zones are the narrow bands of heights at which many glyphs end, and to which an interpreter aligns them. The
// first pair of `blueValues` is the baseline zone and the others are top zones; `otherBlues` are further bottom zones.

#include "glyphkiln/postscript/core/OutlineCore.h"

#include <vector>

/// Measures all used glyphs: sets their vertical extremes, `fontBBox`, the zones, and `fontItalicAngle` if that is 0.
void FindBlueZones(OutlineCore& core);

/// Appends a pseudo-edge for each limit of each zone: a lower one for its bottom and an upper one for its top.
void AddBlueZoneStems(const OutlineCore& core, std::vector<TStem>& horizontal);

/// Marks as blue, in sorted edges, the outermost ones that each zone holds.
void MarkZoneStems(const OutlineCore& core, std::vector<TStem>& horizontal);

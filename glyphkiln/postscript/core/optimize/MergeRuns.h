#pragma once

// The two halves of making one contour concise. All of its entries must have their frames, built and matched.

#include "glyphkiln/postscript/core/TGlyph.h"

/// Replaces runs of entries by single curves: first those that join as they are, then those that need more and more
/// bending. Starts at any entry of the contour, and returns the one at which it ended.
TPathEntry* MergeCurveRuns(TGlyph& glyph, TPathEntry* start);

/// Replaces runs of flat entries by single lines, in one walk round the contour.
void MergeLineRuns(TGlyph& glyph, TPathEntry* start);

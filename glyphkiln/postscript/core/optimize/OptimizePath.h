#pragma once

// The passes that make a closed path simpler before it is rounded. Each throws `FontError` when it cannot go on.

#include "glyphkiln/postscript/core/TGlyph.h"

/// Splits every curve where it turns back in x or y, so that each piece keeps to one quadrant. An extreme right beside
/// an end is moved onto that end instead.
void SplitCurvesAtExtremes(TGlyph& glyph);

/// Halves every S-shaped curve.
void SplitZigzagCurves(TGlyph& glyph);

/// Removes tiny fragments, and replaces each run of entries that one curve or one line can stand for.
void MakeOutlineConcise(TGlyph& glyph);

/// Turns curves that are all but vertical or horizontal into lines that are exactly so, and merges each with the lines
/// that it continues.
void StraightenCurves(TGlyph& glyph);

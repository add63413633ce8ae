#pragma once

// Automatic Type 1 hints for glyphs whose paths have been rounded, and whose outer contours run clockwise.
//
// A stem is a band between two edges with black in between. The edges are read off the path (StemEdges.h) and marked
// where they lie in a blue zone (BlueZones.h). One set of stems that do not overlap is chosen for the whole glyph
// (MainStems.h); where parts of it would rather have others, they get substitution groups (StemPairs.h,
// HintSubstitution.h).

#include "glyphkiln/postscript/core/OutlineCore.h"

/// With `optAutoHint`: the blue zones, then the hints of every glyph, then the standard stems.
void FindHints(OutlineCore& core);

/// Sets the glyph's main stems and, with `optHintSubst`, its substitution groups. Whatever would be too much for an
/// interpreter, or does not fit a `TStem`, is left out without a word. Throws `FontError` when memory runs out.
void BuildGlyphHints(const OutlineCore& core, TGlyph& glyph);

/// Sets `stdHW`, `stdVW` and the snap widths from the stems of all used glyphs.
void FindStdStems(OutlineCore& core);

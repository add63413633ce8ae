#pragma once

#include "glyphkiln/postscript/core/OutlineCore.h"

/// Notes the glyphs' widths, so that `AddKernPair` can make up for a later change of one.
void ExtendGlyphWidths(OutlineCore& core);

/// Records a pair of glyphs, given by their places in the glyph list, with `amount` in font units. An amount of zero,
/// a glyph that is missing or unused, and a pair that is known already are ignored.
void AddKernPair(OutlineCore& core, unsigned first, unsigned second, int amount);

/// Appends the kerning section to `core.afmOut`, if there are any pairs.
void PrintKerning(OutlineCore& core);

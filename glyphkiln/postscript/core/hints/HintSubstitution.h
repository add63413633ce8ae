#pragma once

// The stems that are in force at one time must not overlap. Hint substitution lets a glyph switch between groups of
// stems as it is drawn, so that each part of it can have the stem that suits it.

#include "glyphkiln/postscript/core/hints/StemPairs.h"

#include <span>

/// Sorts the stems of all entries into as few groups as come about in one walk along the path, and sets `sbstems`,
/// `nsbs` and each entry's `stemid`. The glyph is left without groups when one would do, and when it needs too many.
/// Throws `FontError` when memory runs out.
void BuildSubstitutedHints(TGlyph& glyph, const PairedEdges& horizontal, const PairedEdges& vertical);

void DropHintGroups(TGlyph& glyph);

std::span<const TStemBounds> GetHintGroup(const TGlyph& glyph, int group);

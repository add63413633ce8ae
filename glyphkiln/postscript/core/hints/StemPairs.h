#pragma once

// The stem that each single edge would choose, regardless of the others. Hint substitution is built on these.

#include "glyphkiln/postscript/core/TGlyph.h"

#include <span>
#include <vector>

inline constexpr int kNoEdge = -1;

/// Sorted edges of one direction, which stay the caller's, with the index of each one's mate. A blue edge that has
/// no other is its own mate; any other edge may have `kNoEdge`.
struct PairedEdges
{
    std::span<const TStem> edges;
    std::vector<int> mates;
};

/// Gives every edge the best of the edges that it faces across the black with nothing in between.
PairedEdges FindStemPairs(std::span<const TStem> edges);

/// Lets all edges of one height and side share their best mate, so that they are sure to end up on one row of pixels.
void UniformStemPairs(PairedEdges& paired);

/// The edge with the best stem among those that have a mate and belong to the start of `entry`, which is at `value` and
/// `origin`; it has to beat `best`, if there is one.
int FindStemByValue(int value, int origin, const TPathEntry& entry, const PairedEdges& paired, int best = kNoEdge);

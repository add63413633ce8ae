#pragma once

// The one set of stems that a glyph declares for itself as a whole.

#include "glyphkiln/postscript/core/OutlineCore.h"

#include <span>
#include <vector>

/// Pairs sorted edges of one direction into stems, ascending, each as its lower and its upper edge. Every height that
/// is blue gets a stem. `blues` holds the zones for horizontal edges, and is null for vertical ones.
std::vector<TStem> JoinMainStems(std::span<const TStem> edges, const OutlineCore* blues);

// The parts of `JoinMainStems`, in their order.

struct StemPair
{
    TStem lower;
    TStem upper;

    int Width() const { return upper.value - lower.value; }
};

/// A blue edge without a mate comes back as a stem of no width.
std::vector<StemPair> PairMainEdges(std::span<const TStem> edges);

/// Gives each stem of no width that of a ghost stem.
void WidenGhostStems(std::vector<StemPair>& stems);

/// Replaces each stem that reaches from a bottom zone to a top zone, which would pull it both ways, by two ghost stems.
void SplitStemsBetweenZones(std::vector<StemPair>& stems, const OutlineCore& blues);

/// Finds three neighbouring stems that are nearly symmetric, as those of an "m" are, makes them exactly so and marks
/// the first, so that both counters get the same number of pixels. Blue edges are never moved for that.
void GroupStemTriples(std::vector<StemPair>& stems);

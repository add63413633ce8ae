#pragma once

// The edges that stems are made of, and the rules that all ways of pairing them share.

#include "glyphkiln/postscript/core/TGlyph.h"

#include <algorithm>
#include <vector>

struct GlyphEdges
{
    std::vector<TStem> horizontal;
    std::vector<TStem> vertical;
};

/// Whether every point of the path, and a ghost stem beside it, is within the 16 bits of a `TStem`.
bool FitsStemRecords(const TGlyph& glyph);

/// An edge for each level line and level tangent (flat), for each end of such a line (end), and for each corner that is
/// an extreme (neither). The glyph must pass `FitsStemRecords`.
GlyphEdges CollectEdges(const TGlyph& glyph);

/// By value. At one value the upper edges come before the lower ones, and each kind has its flat edges towards the
/// outside of that block: flat, corner, end, zone limit; then zone limit, end, corner, flat.
void SortStems(std::vector<TStem>& edges);

/// An edge that belongs to no entry and has a single point for its range.
TStem MakeEdge(int value, int origin, int flags);

/// The other side of a ghost stem: an edge that the path does not have.
TStem MakeGhostEdge(const TStem& real, int value);

/// How much a stem between two edges deserves a hint.
enum class StemPriority
{
    None,
    LineEnd, ///< one of them is only the end of a line
    Corner,  ///< both are pointed extremes
    Flat,    ///< one is flat, and neither is the end of a line
};

StemPriority GetPriority(const TStem& a, const TStem& b);

/// Whether the ranges have a point in common. The limit of a zone overlaps nothing.
bool Overlap(const TStem& a, const TStem& b);

/// An edge in a blue zone that has no mate is hinted by a "ghost" stem of this width...
inline constexpr int kGhostWidth = 20;

/// ...or by a narrower one, which keeps this far from the next stem or zone.
inline constexpr int kGhostClearance = 2;

inline int GetGhostTop(int bottom, int obstacle)
{
    return std::min(bottom + kGhostWidth, obstacle - kGhostClearance);
}

inline int GetGhostBottom(int top, int obstacle)
{
    return std::max(top - kGhostWidth, obstacle + kGhostClearance);
}

/// For a ghost stem with nothing in its way.
inline constexpr int kNoObstacleAbove = INT16_MAX;
inline constexpr int kNoObstacleBelow = INT16_MIN;

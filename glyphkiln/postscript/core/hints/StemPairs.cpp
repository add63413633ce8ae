/*
 * Pairs each edge with the one across the black that it would choose for a stem. `FindStemPairs`
 * looks upwards from the lower edges, notes each sight for both sides, and lets every edge pick
 * from its own list, so a mate need not choose back. `UniformStemPairs` may then even out the
 * choices within one height, and `FindStemByValue` looks up the stem for a point of the path.
 * Mates are indices into the caller's edges, which must be sorted beforehand and keep their order
 * as long as the pairs are used.
 */
#include "glyphkiln/postscript/core/hints/StemPairs.h"

#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>
#include <cstdlib>

namespace
{
/// A proper stem gives way to a better but wider one only when that is thinner than this, or at most twice as wide.
constexpr int kThinStem = 20;

struct Range
{
    int from;
    int to;
};

/// Cuts a range out of the sorted stretches along which an edge still has a free view. True when it met any.
bool SubtractFreeZone(std::vector<Range>& free, int from, int to)
{
    const auto first = std::ranges::lower_bound(free, from, {}, &Range::to);
    const auto end = std::ranges::upper_bound(first, free.end(), to, {}, &Range::from);
    if (first == end)
        return false;

    // Both ends of a range belong to it, hence the steps of one: 40 to 60 cut out of 0 to 100
    // leaves 0 to 39 and 61 to 100.
    const Range before{first->from, from - 1};
    const Range after{to + 1, end[-1].to};
    auto place = free.erase(first, end);
    // The later rest goes in first and the earlier one then in front of it, which keeps the
    // stretches sorted for the binary searches.
    for (const Range& rest : {after, before})
    {
        if (rest.from <= rest.to)
            place = free.insert(place, rest);
    }
    return true;
}

/// For every edge, those that it faces, the nearest first.
std::vector<std::vector<int>> FindFacingEdges(std::span<const TStem> edges)
{
    const int count = static_cast<int>(edges.size());
    std::vector<std::vector<int>> facing(count);
    // Taking the lower edges from the top down puts the nearest one first in the lists of the
    // upper edges, too.
    for (int lower = count - 1; lower >= 0; --lower)
    {
        if (!edges[lower].IsUp() || edges[lower].IsZone())
            continue;

        std::vector<Range> free{{edges[lower].from, edges[lower].to}};
        for (int upper = lower + 1; upper < count && !free.empty(); ++upper)
        {
            const TStem& edge = edges[upper];
            if (edge.value == edges[lower].value || edge.IsZone())
                continue;
            // The cut has to come first, because an upward edge blocks the view although it is no
            // mate. If one covers 0 to 40 of an edge that runs from 0 to 100, a later edge over 10
            // to 30 stays hidden, but one over 30 to 60 is still seen.
            if (SubtractFreeZone(free, edge.from, edge.to) && !edge.IsUp())
            {
                facing[lower].push_back(upper);
                facing[upper].push_back(lower);
            }
        }
    }
    return facing;
}

/// What speaks for the stem between two edges.
struct StemQuality
{
    StemQuality(std::span<const TStem> edges, int edge, int mate)
        : priority(GetPriority(edges[edge], edges[mate])), width(std::abs(edges[mate].value - edges[edge].value))
    {
    }

    // The edge must have a mate, since `kNoEdge` is not an index.
    StemQuality(const PairedEdges& paired, int edge) : StemQuality(paired.edges, edge, paired.mates[edge]) {}

    bool HasEnd() const { return priority == StemPriority::LineEnd; }
    // Edges that face each other differ in value, so only an edge that is its own mate gives a
    // width of zero.
    bool IsGhost() const { return width == 0; }

    /// Among the stems of one height.
    bool Beats(const StemQuality& other) const
    {
        return (!HasEnd() && other.HasEnd()) || (HasEnd() == other.HasEnd() && other.IsGhost()) ||
               (!IsGhost() && width < other.width);
    }

    StemPriority priority;
    int width;
};

int ChooseMate(std::span<const TStem> edges, int edge, const std::vector<int>& candidates)
{
    if (candidates.empty())
        return edges[edge].IsBlue() ? edge : kNoEdge;

    // The nearest edge stays unless another has a strictly higher priority. A corner stem of 30
    // units gives way to a flat one of 60, but not to one of 61; a stem at the end of a line gives
    // way at any width.
    int mate = candidates.front();
    for (const int candidate : candidates)
    {
        const StemQuality best(edges, edge, mate);
        const StemQuality offer(edges, edge, candidate);
        if (offer.priority > best.priority &&
            (best.HasEnd() || offer.width < kThinStem || offer.width <= 2 * best.width))
            mate = candidate;
    }
    return mate;
}

void ShareBestMate(PairedEdges& paired, int first, int end)
{
    int best = kNoEdge;
    for (int edge = first; edge < end; ++edge)
    {
        if (paired.mates[edge] == kNoEdge || StemQuality(paired, edge).IsGhost())
            continue;
        if (best == kNoEdge || StemQuality(paired, edge).Beats(StemQuality(paired, best)))
            best = edge;
    }
    // With only ghosts and unpaired edges here, blue edges remain their own mates.
    if (best == kNoEdge)
        return;

    for (int edge = first; edge < end; ++edge)
    {
        if (!paired.edges[edge].IsZone())
            paired.mates[edge] = paired.mates[best];
    }
}
} // namespace

PairedEdges FindStemPairs(std::span<const TStem> edges)
{
    PairedEdges paired{edges, {}};
    // The lists come in the order of the edges, so the number of mates so far is the index of the
    // next edge.
    for (const std::vector<int>& candidates : FindFacingEdges(edges))
        paired.mates.push_back(ChooseMate(edges, static_cast<int>(paired.mates.size()), candidates));
    return paired;
}

void UniformStemPairs(PairedEdges& paired)
{
    const std::span<const TStem> edges = paired.edges;
    const int count = static_cast<int>(edges.size());
    for (int first = 0, end = 0; first < count; first = end)
    {
        while (end < count && edges[end].value == edges[first].value && edges[end].IsUp() == edges[first].IsUp())
            ++end;
        ShareBestMate(paired, first, end);
    }
}

int FindStemByValue(int value, int origin, const TPathEntry& entry, const PairedEdges& paired, int best)
{
    for (const TStem& edge : std::ranges::equal_range(paired.edges, value, {}, &TStem::value))
    {
        // The range refers to the caller's own elements, so an address gives the index that
        // `mates` needs.
        const int index = static_cast<int>(&edge - paired.edges.data());
        if (edge.origin != origin || edge.ge != &entry || paired.mates[index] == kNoEdge)
            continue;
        if (best == kNoEdge || StemQuality(paired, index).Beats(StemQuality(paired, best)))
            best = index;
    }
    return best;
}

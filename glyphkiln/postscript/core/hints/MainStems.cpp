/*
 * Turns the sorted edges of one direction into the flat list of main stems that a glyph stores.
 * The edges are first paired; horizontal stems are then fitted to the zones, which gives blue
 * edges without a mate a width and breaks up stems caught between opposite zones. Only after that
 * are triples evened out, so the symmetry is worked out on final stems. All steps rely on the
 * stems being in ascending order.
 */
#include "glyphkiln/postscript/core/hints/MainStems.h"

#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace
{
// How far from symmetry three stems may be, as the divisors of their widths.
constexpr int kTripleOffsetShare = 5;
constexpr int kTripleWidthShare = 20;

std::vector<int> GetValuesWithin(const StemPair& stem, std::span<const int> values, std::size_t skipped)
{
    std::vector<int> within;
    for (const int value : values.subspan(std::min(skipped, values.size())))
    {
        if (value >= stem.lower.value && value <= stem.upper.value)
            within.push_back(value);
    }
    return within;
}

struct OpposedZones
{
    int bottom; ///< the highest limit of a bottom zone within the stem
    int top;    ///< the lowest limit of a top zone
};

// Empty unless the stem holds limits of both kinds. The limits returned are the innermost ones,
// which the two ghost stems must keep clear of.
std::optional<OpposedZones> FindOpposedZones(const StemPair& stem, const OutlineCore& blues)
{
    const std::span<const int> blueValues = blues.blueValues;
    const std::vector<int> tops = GetValuesWithin(stem, blueValues, 2);
    if (tops.empty())
        return std::nullopt;

    std::vector<int> bottoms = GetValuesWithin(stem, blues.otherBlues, 1);
    // Taking the first two values is valid here, because a top limit was found beyond them. Of
    // that pair only the second, the upper limit of the baseline zone, can count.
    for (const int baseline : GetValuesWithin(stem, blueValues.first(2), 1))
        bottoms.push_back(baseline);
    if (bottoms.empty())
        return std::nullopt;
    return OpposedZones{std::ranges::max(bottoms), std::ranges::min(tops)};
}

/// Four times the distance from the middle stem's centre up to the point halfway between those of the outer ones.
int GetOffCentre(const std::array<StemPair, 3>& triple)
{
    const auto doubledCentre = [](const StemPair& stem) { return stem.lower.value + stem.upper.value; };
    return doubledCentre(triple[0]) - 2 * doubledCentre(triple[1]) + doubledCentre(triple[2]);
}

/// Moves one edge inwards. False when that edge is blue.
bool NarrowStem(StemPair& stem, int amount, bool fromBelow)
{
    TStem& edge = fromBelow ? stem.lower : stem.upper;
    edge.value = static_cast<std::int16_t>(edge.value + (fromBelow ? amount : -amount));
    return amount == 0 || !edge.IsBlue();
}

// Works on a copy, so a refusal halfway leaves the caller's stems as they were. With stems 0-20,
// 101-120 and 200-222, the last is narrowed to 202-222 and the middle to 102-120, and both
// counters become 82.
std::optional<std::array<StemPair, 3>> MakeSymmetric(std::array<StemPair, 3> triple)
{
    auto& [first, middle, last] = triple;
    const int excess = std::abs(last.Width() - first.Width());
    const int offCentre = GetOffCentre(triple);
    if (std::abs(std::abs(offCentre) - excess) * kTripleOffsetShare >= middle.Width() ||
        excess * kTripleWidthShare >= first.Width() + last.Width())
        return std::nullopt;

    // The side is chosen so that evening out the widths also brings the offset nearer to zero.
    if (!NarrowStem(last.Width() > first.Width() ? last : first, excess, offCentre <= 0))
        return std::nullopt;
    // With equal outer widths the rest is even, so halving it is exact. The first test above keeps
    // this cut below a tenth of the middle stem's width.
    const int rest = GetOffCentre(triple);
    if (!NarrowStem(middle, std::abs(rest) / 2, rest > 0))
        return std::nullopt;

    first.lower.flags |= TStem::kStem3;
    return triple;
}
} // namespace

std::vector<TStem> JoinMainStems(std::span<const TStem> edges, const OutlineCore* blues)
{
    std::vector<StemPair> stems = PairMainEdges(edges);
    if (blues)
    {
        WidenGhostStems(stems);
        SplitStemsBetweenZones(stems, *blues);
    }
    GroupStemTriples(stems);

    // Lower and upper edges alternate, so readers step through the list in twos.
    std::vector<TStem> records;
    for (const StemPair& stem : stems)
        records.insert(records.end(), {stem.lower, stem.upper});
    return records;
}

void WidenGhostStems(std::vector<StemPair>& stems)
{
    for (std::size_t i = 0; i < stems.size(); ++i)
    {
        auto& [lower, upper] = stems[i];
        if (lower.value != upper.value)
            continue;

        // The walk goes upwards, so the stem below already has its final width, while a ghost stem
        // above may still have none.
        const int above = i + 1 < stems.size() ? stems[i + 1].lower.value : kNoObstacleAbove;
        const int below = i > 0 ? stems[i - 1].upper.value : kNoObstacleBelow;
        if (lower.IsBlue())
            upper = MakeGhostEdge(lower, GetGhostTop(lower.value, above));
        else if (upper.IsBlue())
            lower = MakeGhostEdge(upper, GetGhostBottom(upper.value, below));
    }
}

void SplitStemsBetweenZones(std::vector<StemPair>& stems, const OutlineCore& blues)
{
    std::vector<StemPair> result;
    for (const StemPair& stem : stems)
    {
        if (const std::optional<OpposedZones> zones = FindOpposedZones(stem, blues))
        {
            result.push_back({stem.lower, MakeGhostEdge(stem.lower, GetGhostTop(stem.lower.value, zones->top))});
            result.push_back({MakeGhostEdge(stem.upper, GetGhostBottom(stem.upper.value, zones->bottom)), stem.upper});
        }
        else
        {
            result.push_back(stem);
        }
    }
    stems = std::move(result);
}

void GroupStemTriples(std::vector<StemPair>& stems)
{
    for (auto first = stems.begin(); stems.end() - first >= 3;)
    {
        const auto triple = MakeSymmetric({first[0], first[1], first[2]});
        // A triple that was evened out is skipped whole, so no stem is adjusted twice. After a
        // refusal the search moves on by one stem: of four, the last three still get their chance.
        first = triple ? std::ranges::copy(*triple, first).out : first + 1;
    }
}

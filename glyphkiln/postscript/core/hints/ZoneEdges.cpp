// Where the blue zones meet the edges of one glyph.

#include "glyphkiln/postscript/core/hints/BlueZones.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>

namespace
{
/// Far to the left of any glyph.
constexpr int kFirstZoneOrigin = -10000;

struct BlueZone
{
    int low;
    int high;
    bool isTop;
};

std::vector<BlueZone> ListZones(const OutlineCore& core)
{
    std::vector<BlueZone> zones;
    for (std::size_t i = 0; i + 1 < core.blueValues.size(); i += 2)
        zones.push_back({core.blueValues[i], core.blueValues[i + 1], i > 0});
    for (std::size_t i = 0; i + 1 < core.otherBlues.size(); i += 2)
        zones.push_back({core.otherBlues[i], core.otherBlues[i + 1], false});
    return zones;
}

/// Walks the edges from the outside of the glyph inwards: up for a bottom zone, down for a top zone.
template <typename Iterator>
void MarkOutermostEdges(const BlueZone& zone, Iterator outside, Iterator inside)
{
    const auto facesOutwards = [&](const TStem& edge) { return !edge.IsZone() && edge.IsUp() != zone.isTop; };
    const Iterator anchor = std::find_if(outside, inside, [&](const TStem& edge) {
        return facesOutwards(edge) && !edge.IsEnd() && edge.value >= zone.low && edge.value <= zone.high;
    });
    if (anchor == inside)
        return;

    // The ends of lines cannot put a height into a zone, but they come along with the edge that does.
    const auto comesAlong = [&](const TStem& edge) {
        return edge.value == anchor->value && (zone.isTop ? edge.IsEnd() : !edge.IsZone());
    };
    for (Iterator edge = anchor; edge != outside && comesAlong(edge[-1]); --edge)
        edge[-1].flags |= TStem::kBlue;
    for (Iterator edge = anchor; edge != inside && edge->value == anchor->value && facesOutwards(*edge); ++edge)
        edge->flags |= TStem::kBlue;
}
} // namespace

void AddBlueZoneStems(const OutlineCore& core, std::vector<TStem>& horizontal)
{
    int origin = kFirstZoneOrigin;
    for (const BlueZone& zone : ListZones(core))
    {
        const int flags = TStem::kZone | (zone.isTop ? TStem::kTopZone : 0);
        horizontal.push_back(MakeEdge(zone.low, origin++, flags | TStem::kUp));
        horizontal.push_back(MakeEdge(zone.high, origin++, flags));
    }
}

void MarkZoneStems(const OutlineCore& core, std::vector<TStem>& horizontal)
{
    for (const BlueZone& zone : ListZones(core))
    {
        if (zone.isTop)
            MarkOutermostEdges(zone, horizontal.rbegin(), horizontal.rend());
        else
            MarkOutermostEdges(zone, horizontal.begin(), horizontal.end());
    }
}

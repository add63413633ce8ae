#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include "glyphkiln/postscript/core/GlyphPath.h"

#include <cmath>
#include <tuple>

namespace
{
constexpr double kMaxHintedCoordinate = 32700;

/// The last point before the end of an entry, and the first one after its start.
IntPathPoint GetApproach(const TPathEntry& entry)
{
    return entry.IsCurve() ? entry.IntPoint(1) : entry.IntStart();
}

IntPathPoint GetDeparture(const TPathEntry& entry)
{
    return entry.IsCurve() ? entry.IntPoint(0) : entry.IntEnd();
}

/// Collects the edges of one direction. "Level" is parallel to them, and "height" is their value.
class EdgeCollector
{
public:
    explicit EdgeCollector(int valueAxis) : m_height(valueAxis), m_along(OtherAxis(valueAxis)) {}

    std::vector<TStem> Collect(const TGlyph& glyph) &&
    {
        for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        {
            if (entry->IsCurve())
                AddCurve(*entry);
            else if (entry->IsLine())
                AddLine(*entry);
        }
        return std::move(m_edges);
    }

private:
    bool IsLevel(IntPathPoint way) const { return way[m_height] == 0 && way[m_along] != 0; }
    bool IsPlumb(IntPathPoint way) const { return way[m_along] == 0 && way[m_height] != 0; }

    /// The black lies on the right hand: above a path that heads left, and to the right of one that heads up.
    int GetSide(IntPathPoint heading) const
    {
        return (m_along == kAxisX ? heading.x < 0 : heading.y > 0) ? TStem::kUp : 0;
    }

    /// Adds an edge through the start of `entry` that runs from there to `reach`.
    void Add(const TPathEntry& entry, int flags, int reach)
    {
        const IntPathPoint point = entry.IntStart();
        TStem edge = MakeEdge(point[m_height], point[m_along], flags);
        edge.ge = &entry;
        (reach < edge.origin ? edge.from : edge.to) = static_cast<std::int16_t>(reach);
        m_edges.push_back(edge);
    }

    void AddPoint(const TPathEntry& entry, int flags) { Add(entry, flags, entry.IntStart()[m_along]); }

    /// The curve has left the level by the time it passes its control point, so the edge stops just short of that.
    void AddTangent(const TPathEntry& entry, IntPathPoint control, IntPathPoint heading)
    {
        const int handle = control[m_along] - entry.IntStart()[m_along];
        Add(entry, TStem::kFlat | GetSide(heading), control[m_along] - (std::abs(handle) > 1 ? SignOf(handle) : 0));
    }

    void AddCurve(const TPathEntry& curve)
    {
        const IntPathPoint leaving = GetDeparture(curve) - curve.IntStart();
        if (IsLevel(leaving))
            AddTangent(curve, GetDeparture(curve), leaving);

        const IntPathPoint arriving = curve.IntEnd() - GetApproach(curve);
        if (IsLevel(arriving))
            AddTangent(*curve.frwd, GetApproach(curve), arriving);
        else if (!IsPlumb(arriving))
            AddExtremeAtEnd(curve);
    }

    void AddLine(const TPathEntry& line)
    {
        const IntPathPoint way = line.IntEnd() - line.IntStart();
        if (IsLevel(way))
        {
            Add(*line.frwd, TStem::kFlat | GetSide(way), line.IntStart()[m_along]);
        }
        else if (IsPlumb(way))
        {
            AddLineEnd(line, line.IntStart() - GetApproach(*line.bkwd));
            AddLineEnd(*line.frwd, GetDeparture(*line.frwd) - line.IntEnd());
        }
        AddExtremeAtEnd(line);
    }

    /// `heading` is that of the line's neighbour at this end, which tells on which side the black is.
    void AddLineEnd(const TPathEntry& entry, IntPathPoint heading)
    {
        if (heading[m_along] != 0)
            AddPoint(entry, TStem::kEnd | GetSide(heading));
    }

    void AddExtremeAtEnd(const TPathEntry& entry)
    {
        const IntPathPoint arriving = entry.IntEnd() - GetApproach(entry);
        const IntPathPoint leaving = GetDeparture(*entry.frwd) - entry.IntEnd();
        if (SignOf(arriving[m_height]) * SignOf(leaving[m_height]) < 0)
            AddPoint(*entry.frwd, GetSide(arriving) | GetSide(leaving));
    }

    int m_height;
    int m_along;
    std::vector<TStem> m_edges;
};

auto GetSortKey(const TStem& edge)
{
    const int rank = (edge.flags & (TStem::kEnd | TStem::kFlat | TStem::kZone)) ^ TStem::kFlat;
    return std::tuple(edge.value, edge.IsUp(), edge.IsUp() ? -rank : rank);
}
} // namespace

bool FitsStemRecords(const TGlyph& glyph)
{
    const auto fits = [](PathPoint p) { return std::max(std::abs(p.x), std::abs(p.y)) <= kMaxHintedCoordinate; };
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsDrawing() && !std::ranges::all_of(entry->points, fits))
            return false;
    }
    return true;
}

GlyphEdges CollectEdges(const TGlyph& glyph)
{
    return {EdgeCollector(kAxisY).Collect(glyph), EdgeCollector(kAxisX).Collect(glyph)};
}

void SortStems(std::vector<TStem>& edges)
{
    std::ranges::stable_sort(edges, {}, GetSortKey);
}

TStem MakeEdge(int value, int origin, int flags)
{
    TStem edge;
    edge.value = static_cast<std::int16_t>(value);
    edge.origin = edge.from = edge.to = static_cast<std::int16_t>(origin);
    edge.flags = static_cast<std::int16_t>(flags);
    return edge;
}

TStem MakeGhostEdge(const TStem& real, int value)
{
    TStem ghost = real;
    ghost.value = static_cast<std::int16_t>(value);
    ghost.flags = static_cast<std::int16_t>((real.flags ^ TStem::kUp) & ~TStem::kBlue);
    return ghost;
}

StemPriority GetPriority(const TStem& a, const TStem& b)
{
    if (a.IsEnd() || b.IsEnd())
        return StemPriority::LineEnd;
    return (a.flags | b.flags) & TStem::kFlat ? StemPriority::Flat : StemPriority::Corner;
}

bool Overlap(const TStem& a, const TStem& b)
{
    return a.from <= b.to && b.from <= a.to && !a.IsZone() && !b.IsZone();
}

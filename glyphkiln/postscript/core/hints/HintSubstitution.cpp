#include "glyphkiln/postscript/core/hints/HintSubstitution.h"

#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace
{
constexpr std::size_t kMaxGroups = 50;
constexpr std::size_t kMaxGroupStems = 4000; ///< in all groups together

using StemGroup = std::vector<TStemBounds>;

TStemBounds MakeBounds(int oneSide, int otherSide, bool isVertical)
{
    return {static_cast<std::int16_t>(std::min(oneSide, otherSide)),
            static_cast<std::int16_t>(std::max(oneSide, otherSide)), isVertical};
}

/// Where the first zone lies that the ghost stem of a lone edge must keep out of: a top zone above a lower edge, a
/// bottom zone below an upper one.
int FindGhostObstacle(std::span<const TStem> edges, int index)
{
    const bool up = edges[index].IsUp();
    for (int i = index; i >= 0 && i < std::ssize(edges); i += up ? 1 : -1)
    {
        if (edges[i].IsZone() && edges[i].IsTopZone() == up)
            return edges[i].value;
    }
    return up ? kNoObstacleAbove : kNoObstacleBelow;
}

/// For a stem that starts in one kind of zone and ends in the other, which would pull it both ways: the limit of the
/// first zone that it enters.
std::optional<int> FindOpposedZone(std::span<const TStem> edges, int index, int mate)
{
    const TStem* left = nullptr;
    const TStem* entered = nullptr;
    bool endsInZone = false;
    for (int i = index; i != mate; i += SignOf(mate - index))
    {
        if (!edges[i].IsZone())
            continue;
        endsInZone = edges[i].IsUp() == edges[index].IsUp();
        if (endsInZone && !left)
            return std::nullopt;
        if (const TStem*& first = endsInZone ? entered : left; !first)
            first = &edges[i];
    }
    if (!endsInZone || left->IsTopZone() == entered->IsTopZone())
        return std::nullopt;
    return entered->value;
}

TStemBounds GetHorizontalBounds(const PairedEdges& paired, int index)
{
    const TStem& edge = paired.edges[index];
    const int mate = paired.mates[index];
    const std::optional<int> obstacle =
        mate == index ? FindGhostObstacle(paired.edges, index) : FindOpposedZone(paired.edges, index, mate);
    if (!obstacle)
        return MakeBounds(edge.value, paired.edges[mate].value, false);
    return MakeBounds(edge.value, (edge.IsUp() ? GetGhostTop : GetGhostBottom)(edge.value, *obstacle), false);
}

TStemBounds GetVerticalBounds(const PairedEdges& paired, int index)
{
    return MakeBounds(paired.edges[index].value, paired.edges[paired.mates[index]].value, true);
}

bool Conflict(const TStemBounds& a, const TStemBounds& b)
{
    return a.isvert == b.isvert && a.low <= b.high && b.low <= a.high && a != b;
}

/// Finds the edge of one direction that hints each entry along a contour.
class EdgeTracker
{
public:
    EdgeTracker(const PairedEdges& paired, int valueAxis) : m_paired(paired), m_axis(valueAxis) {}

    bool IsCarrying() const { return m_carried != kNoEdge; }
    void Reset() { m_carried = kNoEdge; }

    /// A line that runs along an edge must have both its ends hinted alike, so it takes the better stem of the two and
    /// hands that on to the next entry.
    int Follow(const TPathEntry& entry)
    {
        const int atStart = IsCarrying() ? std::exchange(m_carried, kNoEdge) : FindAtStart(entry, kNoEdge);
        if (!entry.IsLine() || entry.Chord()[m_axis] != 0)
            return atStart;
        return m_carried = FindAtStart(*entry.frwd, atStart);
    }

private:
    int FindAtStart(const TPathEntry& entry, int best) const
    {
        const IntPathPoint start = entry.IntStart();
        return FindStemByValue(start[m_axis], start[OtherAxis(m_axis)], entry, m_paired, best);
    }

    const PairedEdges& m_paired;
    int m_axis;
    int m_carried = kNoEdge;
};

class GroupBuilder
{
public:
    GroupBuilder(const PairedEdges& horizontal, const PairedEdges& vertical)
        : m_horizontal(horizontal), m_vertical(vertical), m_horizontalTracker(horizontal, kAxisY),
          m_verticalTracker(vertical, kAxisX)
    {
    }

    const std::vector<StemGroup>& Groups() const { return m_groups; }

    /// False when the groups overflow.
    bool AssignPath(TPathEntry* entries)
    {
        for (TPathEntry* entry = entries; entry; entry = entry->next)
        {
            if (!(entry->IsDrawing() ? AssignStemsToEntries(*entry) : EndContour(*entry)))
                return false;
        }
        return true;
    }

private:
    /// What the last line of a contour hands on is meant for its first entry.
    bool EndContour(const TPathEntry& moveOrClose)
    {
        const bool carrying = m_horizontalTracker.IsCarrying() || m_verticalTracker.IsCarrying();
        const bool fits = !carrying || AssignStemsToEntries(*moveOrClose.prev->frwd);
        m_horizontalTracker.Reset();
        m_verticalTracker.Reset();
        return fits;
    }

    bool AssignStemsToEntries(TPathEntry& entry)
    {
        StemGroup wanted;
        if (const int edge = m_verticalTracker.Follow(entry); edge != kNoEdge)
            wanted.push_back(GetVerticalBounds(m_vertical, edge));
        if (const int edge = m_horizontalTracker.Follow(entry); edge != kNoEdge)
            wanted.push_back(GetHorizontalBounds(m_horizontal, edge));
        if (wanted.empty())
            return true;

        m_current = ChooseGroup(wanted);
        if (m_current == m_groups.size())
            m_groups.emplace_back();
        for (const TStemBounds& stem : wanted)
            AddStem(m_groups[m_current], stem);
        entry.stemid = static_cast<std::int8_t>(m_current);
        return m_groups.size() <= kMaxGroups && m_stemCount <= kMaxGroupStems;
    }

    /// Staying with the current group saves a switch. The result may be the index of a group that is yet to be made.
    std::size_t ChooseGroup(const StemGroup& wanted) const
    {
        const auto hasRoom = [&](const StemGroup& group) {
            return std::ranges::find_first_of(group, wanted, Conflict) == group.end();
        };
        if (m_current < m_groups.size() && hasRoom(m_groups[m_current]))
            return m_current;
        return std::ranges::find_if(m_groups, hasRoom) - m_groups.begin();
    }

    void AddStem(StemGroup& group, const TStemBounds& stem)
    {
        if (std::ranges::find(group, stem) != group.end())
            return;
        group.push_back(stem);
        ++m_stemCount;
    }

    const PairedEdges& m_horizontal;
    const PairedEdges& m_vertical;
    EdgeTracker m_horizontalTracker;
    EdgeTracker m_verticalTracker;
    std::vector<StemGroup> m_groups;
    std::size_t m_current = 0;
    std::size_t m_stemCount = 0;
};

void StoreGroups(TGlyph& glyph, const std::vector<StemGroup>& groups)
{
    for (const StemGroup& group : groups)
    {
        glyph.sbstems.insert(glyph.sbstems.end(), group.begin(), group.end());
        glyph.nsbs.push_back(static_cast<std::int16_t>(glyph.sbstems.size()));
    }
}
} // namespace

void BuildSubstitutedHints(TGlyph& glyph, const PairedEdges& horizontal, const PairedEdges& vertical)
{
    DropHintGroups(glyph);
    try
    {
        GroupBuilder builder(horizontal, vertical);
        if (builder.AssignPath(glyph.entries) && builder.Groups().size() > 1)
            StoreGroups(glyph, builder.Groups());
        else
            DropHintGroups(glyph);
    }
    catch (const std::bad_alloc&)
    {
        ThrowCoreError("**** not enough memory for substituted hints ****");
    }
}

void DropHintGroups(TGlyph& glyph)
{
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        entry->stemid = -1;
    glyph.sbstems.clear();
    glyph.nsbs.clear();
}

std::span<const TStemBounds> GetHintGroup(const TGlyph& glyph, int group)
{
    return std::span(glyph.sbstems).first(glyph.nsbs[group]).subspan(group > 0 ? glyph.nsbs[group - 1] : 0);
}

// The sweep that pairs edges into a glyph's main stems.

#include "glyphkiln/postscript/core/hints/MainStems.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>

namespace
{
constexpr std::size_t kMaxWaitingEdges = 1000;

/// The stem of a blue edge may push aside this many proper stems.
constexpr int kMaxDisplacedStems = 2;

/// Whether two edges lie across from each other. The foot of an H's leg and the top of its crossbar overlap too, but
/// only in the line of the leg's side, and no stem lies between them.
bool AreOpposite(const TStem& a, const TStem& b)
{
    const auto isCorner = [](const TStem& edge) { return (edge.flags & (TStem::kEnd | TStem::kFlat)) == 0; };
    const bool onlyTouch = a.from == b.to || b.from == a.to;
    return Overlap(a, b) && (!onlyTouch || isCorner(a) || isCorner(b));
}

/// Picks the mate for the blue edges of one height: of the candidates with the highest priority, the first.
class BlueMateSearch
{
public:
    explicit BlueMateSearch(std::span<const TStem> blueEdges) : m_blueEdges(blueEdges) {}

    const TStem* Mate() const { return m_mate; }

    void Offer(const TStem& candidate)
    {
        for (const TStem& blue : m_blueEdges)
        {
            if (AreOpposite(blue, candidate) && GetPriority(blue, candidate) > m_priority)
            {
                m_mate = &candidate;
                m_priority = GetPriority(blue, candidate);
            }
        }
    }

private:
    std::span<const TStem> m_blueEdges;
    const TStem* m_mate = nullptr;
    StemPriority m_priority = StemPriority::None;
};

/// Sweeps upwards over the edges. Lower edges wait on a stack until an upper edge claims one. The latest stem is
/// "pending": a better or a narrower one that overlaps it may still take its place. Blue edges do not compete, and get
/// their stems at once.
class EdgePairer
{
public:
    explicit EdgePairer(std::span<const TStem> edges) : m_unread(edges) {}

    std::vector<StemPair> Run() &&
    {
        while (!m_unread.empty())
        {
            const TStem& edge = m_unread.front();
            if (edge.IsBlue())
            {
                PairBlueEdges();
                continue;
            }

            m_unread = m_unread.subspan(1);
            if (edge.IsUp() || edge.IsZone())
                Push(edge);
            else
                PairUpperEdge(edge);
        }
        return std::move(m_stems);
    }

private:
    void Push(const TStem& edge)
    {
        if (m_waiting.size() == kMaxWaitingEdges)
            ClearWaiting();
        m_waiting.push_back(edge);
    }

    void ClearWaiting()
    {
        m_waiting.clear();
        m_firstOnOffer = 0;
    }

    void PairBlueEdges()
    {
        const auto end = std::ranges::find_if(
            m_unread, [&](const TStem& edge) { return !edge.IsBlue() || edge.value != m_unread.front().value; });
        const std::span<const TStem> blueEdges(m_unread.begin(), end);
        m_unread = m_unread.subspan(blueEdges.size());

        m_stems.push_back(blueEdges.front().IsUp() ? PairBlueBottom(blueEdges) : PairBlueTop(blueEdges));
        m_pending = StemPriority::None;
        ClearWaiting();
    }

    /// Looks ahead for the mate, and passes over all edges up to it.
    StemPair PairBlueBottom(std::span<const TStem> blueEdges)
    {
        BlueMateSearch search(blueEdges);
        for (const TStem& edge : m_unread)
        {
            if (edge.IsBlue() || (edge.IsUp() && edge.IsTopZone()))
                break;
            if (!edge.IsUp())
                search.Offer(edge);
        }

        const TStem& lower = blueEdges.front();
        if (!search.Mate())
            return {lower, MakeGhostEdge(lower, lower.value)};
        m_unread = m_unread.subspan(search.Mate() - m_unread.data() + 1);
        return {lower, *search.Mate()};
    }

    /// Looks back for the mate, even among edges that are no longer on offer, and makes room down to it.
    StemPair PairBlueTop(std::span<const TStem> blueEdges)
    {
        BlueMateSearch search(blueEdges);
        for (auto edge = m_waiting.rbegin(); edge != m_waiting.rend(); ++edge)
        {
            if (edge->IsUp())
                search.Offer(*edge);
            else if (!edge->IsTopZone())
                break;
        }

        const TStem& upper = blueEdges.back();
        TStem lower = search.Mate() ? *search.Mate() : MakeGhostEdge(upper, upper.value);
        MakeRoomForBlueStem(lower);
        return {lower, upper};
    }

    /// Drops the stems that reach up to `lower`; above one that must stay, `lower` gives way instead.
    void MakeRoomForBlueStem(TStem& lower)
    {
        for (int displaced = 0; LastStemReaches(lower); m_stems.pop_back())
        {
            const StemPair& last = m_stems.back();
            const bool proper = GetPriority(last.lower, last.upper) > StemPriority::LineEnd;
            if (last.lower.IsBlue() || (proper && ++displaced > kMaxDisplacedStems))
            {
                lower.value = static_cast<std::int16_t>(last.upper.value + 1);
                return;
            }
        }
    }

    bool LastStemReaches(const TStem& edge) const
    {
        return !m_stems.empty() && m_stems.back().upper.value >= edge.value;
    }

    void PairUpperEdge(const TStem& upper)
    {
        for (std::size_t i = m_waiting.size(); i-- > m_firstOnOffer && m_waiting[i].value < upper.value;)
        {
            if (Overlap(m_waiting[i], upper) && Propose({m_waiting[i], upper}))
                WithdrawOffers(i);
        }
    }

    /// True when the stem has become the pending one.
    bool Propose(const StemPair& stem)
    {
        const StemPriority priority = GetPriority(stem.lower, stem.upper);
        if (m_pending == StemPriority::None || !LastStemReaches(stem.lower))
        {
            m_weakStems = m_pending == StemPriority::LineEnd ? m_weakStems + 1 : 1;
        }
        else if (!DisplacePending(stem, priority))
        {
            return false;
        }
        m_stems.push_back(stem);
        m_pending = priority;
        return true;
    }

    /// Removes the pending stem if `rival`, which overlaps it, is the better one.
    bool DisplacePending(const StemPair& rival, StemPriority priority)
    {
        if (priority < m_pending || (priority == m_pending && rival.Width() >= m_stems.back().Width()))
            return false;

        // Two corners are worth one stem with a line's end, and a flat edge any number of stems.
        const bool outranks = priority > m_pending;
        if (outranks && priority == StemPriority::Corner && m_weakStems > 1 &&
            m_stems[m_stems.size() - 2].upper.value >= rival.lower.value)
            return false;

        m_stems.pop_back();
        while (outranks && priority == StemPriority::Flat && LastStemReaches(rival.lower))
            m_stems.pop_back();
        return true;
    }

    /// The better the new pending stem, the fewer of the waiting edges remain for rivals.
    void WithdrawOffers(std::size_t used)
    {
        if (m_pending == StemPriority::LineEnd)
            return;

        m_firstOnOffer = used;
        while (m_pending == StemPriority::Flat && m_firstOnOffer < m_waiting.size() &&
               m_waiting[m_firstOnOffer].value <= m_waiting[used].value)
            ++m_firstOnOffer;
    }

    std::span<const TStem> m_unread;
    std::vector<TStem> m_waiting; ///< lower edges, and the limits of zones
    std::size_t m_firstOnOffer = 0;

    std::vector<StemPair> m_stems;
    StemPriority m_pending = StemPriority::None; ///< that of the last stem, until it is final
    int m_weakStems = 0; ///< while the pending stem has a line's end: how many such stand in a row
};
} // namespace

std::vector<StemPair> PairMainEdges(std::span<const TStem> edges)
{
    return EdgePairer(edges).Run();
}

#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/optimize/OptimizePath.h"
#include "glyphkiln/postscript/core/PathCleanup.h"

#include <cmath>
#include <vector>

namespace
{
// "Drift" is how far an entry moves across the axis that it is to follow.
constexpr double kMinLength = 1.0;
constexpr double kFreeDrift = 1.0; ///< allowed at any slope
constexpr double kMaxDrift = 2.0;
constexpr double kMaxDriftPerLength = 0.1;
constexpr double kMaxGatheredDrift = 5.0; ///< beyond this, a line swallows no further curve

/// Makes lines that run along one axis.
class Straightener
{
public:
    Straightener(TGlyph& glyph, int along) : m_glyph(glyph), m_along(along), m_across(OtherAxis(along)) {}

    /// False, with nothing changed, when the curve does not follow the axis.
    bool Straighten(TPathEntry* entry)
    {
        if (!IsCandidate(*entry))
            return false;

        entry->type = PathEntryType::Line;
        while (std::abs(Drift(*entry)) <= kMaxGatheredDrift && IsContinuedByCurve(*entry))
        {
            entry->frwd->type = PathEntryType::Line;
            SwallowSuccessor(entry);
        }
        if (entry->bkwd != entry && IsAlignedLine(*entry->bkwd))
        {
            entry = entry->bkwd;
            SwallowSuccessor(entry);
        }
        if (entry->frwd != entry && IsAlignedLine(*entry->frwd))
            SwallowSuccessor(entry);

        if (entry->frwd == entry)
            UnlinkPathEntry(m_glyph, entry);
        else
            CloseGap(entry, entry, m_across, Drift(*entry));
        return true;
    }

private:
    double Length(const TPathEntry& entry) const { return entry.Chord()[m_along]; }
    double Drift(const TPathEntry& entry) const { return entry.Chord()[m_across]; }

    bool FollowsAxis(const TPathEntry& entry) const
    {
        const double drift = std::abs(Drift(entry));
        return drift <= kFreeDrift || (drift <= kMaxDrift && drift <= kMaxDriftPerLength * std::abs(Length(entry)));
    }

    /// A curve with a tangent at right angles to the axis rounds off a corner, however narrow it is.
    bool IsCandidate(const TPathEntry& curve) const
    {
        return std::abs(Length(curve)) >= kMinLength && FollowsAxis(curve) &&
               curve.points[0][m_along] != curve.Start()[m_along] && curve.points[1][m_along] != curve.End()[m_along];
    }

    bool IsContinuedByCurve(const TPathEntry& line) const
    {
        const TPathEntry& next = *line.frwd;
        return next.IsCurve() && SignOf(Length(next)) == SignOf(Length(line)) && FollowsAxis(next);
    }

    bool IsAlignedLine(const TPathEntry& entry) const
    {
        return entry.IsLine() && Drift(entry) == 0 &&
               std::abs(entry.End()[m_along]) != std::abs(entry.Start()[m_along]);
    }

    void SwallowSuccessor(TPathEntry* line)
    {
        line->End() = line->frwd->End();
        UnlinkPathEntry(m_glyph, line->frwd);
    }

    TGlyph& m_glyph;
    int m_along;
    int m_across;
};
} // namespace

void StraightenCurves(TGlyph& glyph)
{
    // The list cannot be walked while entries vanish on both sides. A curve that has been swallowed is a line by then.
    std::vector<TPathEntry*> curves;
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsCurve())
            curves.push_back(entry);
    }

    Straightener vertical(glyph, kAxisY);
    Straightener horizontal(glyph, kAxisX);
    for (TPathEntry* entry : curves)
    {
        if (entry->IsCurve() && !vertical.Straighten(entry))
            horizontal.Straighten(entry);
    }
}

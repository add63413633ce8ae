// The stem widths that are common in a font.

#include "glyphkiln/postscript/core/hints/Hints.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kCells = 2000;

/// A stem counts this much for its own width, and one less for each unit further off. Peaks lie further apart.
constexpr int kSpread = 9;

std::vector<int> CountWidths(const OutlineCore& core, const std::vector<TStem> TGlyph::*direction, int ignoredWidth)
{
    std::vector<int> histogram(kCells);
    for (const TGlyph& glyph : core.glyphList)
    {
        const std::vector<TStem>& edges = glyph.*direction;
        for (std::size_t i = 0; glyph.IsUsed() && i + 1 < edges.size(); i += 2)
        {
            const int width = edges[i + 1].value - edges[i].value + 1;
            if (edges[i].IsEnd() || edges[i + 1].IsEnd() || width == ignoredWidth || width < 1 || width >= kCells - 1)
                continue;
            for (int cell = std::max(width - kSpread, 0); cell < std::min(width + kSpread, kCells); ++cell)
                histogram[cell] += kSpread - std::abs(cell - width);
        }
    }
    return histogram;
}

/// The highest first, for as long as each has half the height of the one before.
std::vector<int> BuildHistogramPeaks(std::vector<int> histogram)
{
    std::vector<int> peaks;
    for (int previous = 0; peaks.size() < OutlineCore::kMaxStemSnaps;)
    {
        const int peak = static_cast<int>(std::ranges::max_element(histogram) - histogram.begin());
        if (histogram[peak] == 0 || 2 * histogram[peak] < previous)
            break;
        peaks.push_back(peak);
        previous = histogram[peak];
        std::fill(histogram.begin() + std::max(peak - kSpread, 0),
                  histogram.begin() + std::min(peak + kSpread + 1, kCells), 0);
    }
    return peaks;
}

void SetWidths(std::vector<int> peaks, int& standard, std::array<int, OutlineCore::kMaxStemSnaps>& snaps)
{
    standard = peaks.empty() ? 0 : peaks.front();
    std::ranges::sort(peaks);
    snaps = {};
    std::ranges::copy(peaks, snaps.begin());
}
} // namespace

void FindStdStems(OutlineCore& core)
{
    SetWidths(BuildHistogramPeaks(CountWidths(core, &TGlyph::hstems, kGhostWidth)), core.stdHW, core.stemSnapH);
    SetWidths(BuildHistogramPeaks(CountWidths(core, &TGlyph::vstems, 0)), core.stdVW, core.stemSnapV);
}

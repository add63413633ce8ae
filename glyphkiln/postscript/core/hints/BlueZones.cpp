#include "glyphkiln/postscript/core/hints/BlueZones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// Where the search for a minimum starts, and with the other sign that for a maximum.
constexpr int kFarAway = 5000;

constexpr int kCells = 2000;
constexpr int kZeroCell = 500;
using Histogram = std::vector<std::int64_t>;

// Slants are counted in tenths of a degree, weighted by the length of their lines in hundreds of units.
constexpr double kMaxSlant = 45;
constexpr double kCellsPerDegree = 10;
constexpr int kSlantLengthUnit = 100;

constexpr int kMaxZoneHeight = 24;
constexpr int kGoodZoneHeight = 16; ///< a zone that spans less is not trimmed
constexpr int kZoneSpacing = 2;

// Shares, as the divisors of a whole.
constexpr int kMaxTrimmedShare = 10;     ///< of a zone's glyphs, by all its trimming
constexpr int kMaxTrimmedCellShare = 20; ///< of a zone's glyphs, by one cut
constexpr int kMinZoneShare = 20;        ///< of all glyphs, in a zone other than the baseline's

void ExtendBox(std::array<int, 4>& box, IntPathPoint point)
{
    auto& [xMin, yMin, xMax, yMax] = box;
    box = {std::min(xMin, point.x), std::min(yMin, point.y), std::max(xMax, point.x), std::max(yMax, point.y)};
}

void CountSlant(Histogram& slants, IntPathPoint line)
{
    const double degrees = std::atan2(line.y > 0 ? -line.x : line.x, std::abs(line.y)) * 180 / std::numbers::pi;
    if (std::abs(degrees) >= kMaxSlant)
        return;
    const std::int64_t dx = line.x / kSlantLengthUnit;
    const std::int64_t dy = line.y / kSlantLengthUnit;
    slants[kZeroCell + static_cast<int>(degrees * kCellsPerDegree)] += (dx * dx + dy * dy) / 4;
}

void ExtendHeights(TGlyph& glyph, const TPathEntry& entry)
{
    const int low = entry.IntEnd().y;
    const int high = entry.IsLine() ? entry.IntStart().y : low;
    const bool flat = entry.IsLine() && low == high;
    if (low < glyph.rymin || (flat && low == glyph.rymin))
    {
        glyph.rymin = low;
        glyph.flatymin = flat;
    }
    if (high > glyph.rymax || (flat && high == glyph.rymax))
    {
        glyph.rymax = high;
        glyph.flatymax = flat;
    }
}

void MeasurePath(TGlyph& glyph, std::array<int, 4>& fontBox, Histogram& slants)
{
    glyph.rymin = kFarAway;
    glyph.rymax = -kFarAway;
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsLine())
            CountSlant(slants, entry->IntEnd() - entry->IntStart());
        if (entry->IsDrawing())
        {
            ExtendBox(fontBox, entry->IntEnd());
            ExtendHeights(glyph, *entry);
        }
    }
}

/// The bottoms, or the tops, of the glyphs.
struct Heights
{
    Histogram physical = Histogram(kCells); ///< the glyphs that end at each height
    Histogram zones = Histogram(kCells);    ///< those that the tallest zone from each height up would hold

    void Count(int height)
    {
        const int cell = height + kZeroCell;
        if (cell < 0 || cell >= kCells)
            return;
        ++physical[cell];
        for (int i = std::max(cell - kMaxZoneHeight + 1, 0); i <= std::min(cell, kCells - kMaxZoneHeight); ++i)
            ++zones[i];
    }
};

struct ZoneCells
{
    int first = 0;
    int last = 0;
    std::int64_t weight = 0; ///< the glyphs that it holds
};

/// The middle of the first plateau at the top.
int FindPeak(const Histogram& histogram)
{
    const auto first = std::ranges::max_element(histogram);
    const auto end = std::find_if(first, histogram.end(), [&](std::int64_t count) { return count != *first; });
    return static_cast<int>((first - histogram.begin()) + (end - first - 1) / 2);
}

/// Narrows a zone, which must hold a glyph, for as long as that loses few of them.
void TrimZone(ZoneCells& zone, const Histogram& physical)
{
    auto& [first, last, weight] = zone;
    const std::int64_t peak = weight;
    for (bool cutFirst = peak % 2 == 0;;)
    {
        while (physical[first] == 0)
            ++first;
        while (physical[last] == 0)
            --last;
        if (last - first < kGoodZoneHeight || (peak - weight) * kMaxTrimmedShare > peak)
            return;

        cutFirst = physical[first] == physical[last] ? !cutFirst : physical[first] < physical[last];
        const std::int64_t loss = physical[cutFirst ? first : last];
        if (loss * kMaxTrimmedCellShare > weight)
            return;
        weight -= loss;
        cutFirst ? ++first : --last;
    }
}

/// The best zone that is left; its weight is 0 when there is none. No later zone, of either kind, will come near it.
ZoneCells FindZoneHistogram(Heights& heights, Heights& otherHeights)
{
    const int peak = FindPeak(heights.zones);
    ZoneCells zone{peak, peak + kMaxZoneHeight - 1, heights.zones[peak]};
    if (zone.weight == 0)
        return {};
    TrimZone(zone, heights.physical);

    const int firstTaken = std::max(zone.first - (kMaxZoneHeight - 1) - kZoneSpacing, 0);
    const int lastTaken = std::min(zone.last + kZoneSpacing, kCells - 1);
    for (int cell = firstTaken; cell <= lastTaken; ++cell)
        heights.zones[cell] = otherHeights.zones[cell] = 0;
    return zone;
}

void AppendZone(std::vector<int>& values, const ZoneCells& zone)
{
    values.push_back(zone.first - kZeroCell);
    values.push_back(zone.last - kZeroCell);
}

void AppendZones(std::vector<int>& values, std::size_t maxValues, Heights& heights, Heights& otherHeights, int glyphs)
{
    while (values.size() < maxValues)
    {
        const ZoneCells zone = FindZoneHistogram(heights, otherHeights);
        if (zone.weight * kMinZoneShare < glyphs)
            return;
        AppendZone(values, zone);
    }
}
} // namespace

void FindBlueZones(OutlineCore& core)
{
    core.fontBBox = {kFarAway, kFarAway, -kFarAway, -kFarAway};
    Histogram slants(kCells);
    Heights bottoms;
    Heights tops;
    int glyphs = 0;
    for (TGlyph& glyph : core.glyphList)
    {
        if (!glyph.IsUsed())
            continue;
        MeasurePath(glyph, core.fontBBox, slants);
        bottoms.Count(glyph.rymin);
        tops.Count(glyph.rymax);
        ++glyphs;
    }

    if (core.fontItalicAngle == 0)
        core.fontItalicAngle = (std::ranges::max_element(slants) - slants.begin() - kZeroCell) / kCellsPerDegree;

    const ZoneCells baseline = FindZoneHistogram(bottoms, tops);
    if (baseline.weight == 0)
        return;
    core.blueValues.clear();
    core.otherBlues.clear();
    AppendZone(core.blueValues, baseline);
    AppendZones(core.blueValues, OutlineCore::kMaxBlueValues, tops, bottoms, glyphs);
    AppendZones(core.otherBlues, OutlineCore::kMaxOtherBlues, bottoms, tops, glyphs);
}

/*
 * Derives font-wide maxima and minima from the patterns of a raster character set and stores them
 * in its description. Both recomputations measure one orientation at a time, passing over those
 * without a record, and respect the flags that declare a value uniform. They share the measuring
 * but differ in how they treat the box, the ascender and descender, and the baseline extent.
 * Neither does anything for an empty list, whose extremes would be meaningless.
 */
#include "glyphkiln/afp/raster/PatternExtremes.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{

// The start values lose against any measured one, so the first pattern replaces them all. Without
// patterns they would remain, which is why callers turn an empty list away first.
struct Extremes
{
    int maxBaselineOffset = INT_MIN;
    int maxIncrement = INT_MIN;
    int minASpace = INT_MAX;
    int maxAscender = INT_MIN;
    int maxDescender = INT_MIN;
};

Extremes Measure(const std::vector<TCharPattern*>& patterns, int orientation)
{
    Extremes found;
    for (const TCharPattern* pattern : patterns)
    {
        const TCharMetrics& metrics = pattern->metrics[orientation];
        found.maxBaselineOffset = std::max<int>(found.maxBaselineOffset, metrics.baselineOffset);
        // The increment is compared as an unsigned 16-bit number, so a stored -25536 counts as
        // 40000. The other metrics keep their sign.
        found.maxIncrement = std::max<int>(found.maxIncrement, static_cast<unsigned short>(metrics.increment));
        found.minASpace = std::min<int>(found.minASpace, metrics.aSpace);
        found.maxAscender = std::max<int>(found.maxAscender, metrics.ascender);
        found.maxDescender = std::max<int>(found.maxDescender, metrics.descender);
    }
    return found;
}

/// A value that is marked as uniform is the one of every character, and not an extreme to be measured.
void ApplyUnlessUniform(const Extremes& found, int uniformFlags, TFocaOrientation& record)
{
    if ((uniformFlags & kUniformBaselineOffset) == 0)
        record.maxBaselineOffset = found.maxBaselineOffset;
    if ((uniformFlags & kUniformIncrement) == 0)
        record.maxCharIncrement = found.maxIncrement;
    if ((uniformFlags & kUniformASpace) == 0)
        record.minASpace = found.minASpace;
}

bool UpdateBox(TBitmapFocaInfo& info, const std::vector<TCharPattern*>& patterns)
{
    const std::pair before(info.maxBoxWidth, info.maxBoxHeight);
    // Taking the maximum requires at least one pattern, which `UpdateFocaExtremes` has checked.
    info.maxBoxWidth = std::ranges::max(patterns, {}, &TCharPattern::width)->width;
    info.maxBoxHeight = std::ranges::max(patterns, {}, &TCharPattern::height)->height;
    return std::pair(info.maxBoxWidth, info.maxBoxHeight) != before;
}

bool UpdateOrientation(TFocaOrientation& record, const Extremes& found, bool force)
{
    const TFocaOrientation before = record;
    // Forcing treats every value as not uniform, so all are measured anew; the flags in the record
    // stay as they are.
    const int uniformFlags = force ? 0 : record.flags;
    ApplyUnlessUniform(found, uniformFlags, record);
    // These belong to the baseline offset and share its flag. The extent is replaced and can
    // shrink: from 40 it goes to 38 for an ascender of 30 and a descender of 8.
    if ((uniformFlags & kUniformBaselineOffset) == 0)
    {
        record.maxAscender = found.maxAscender;
        record.maxDescender = found.maxDescender;
        record.maxBaselineExtent = found.maxAscender + found.maxDescender;
    }
    return record != before;
}

} // namespace

std::uint64_t TotalPatternBytes(const std::vector<TCharPattern*>& patterns)
{
    std::uint64_t total = 0;
    // Counts by size alone, so a pattern without bits adds as much as one with them.
    for (const TCharPattern* pattern : patterns)
        total += PatternBytes(pattern->width, pattern->height);
    return total;
}

bool UpdateFocaExtremes(TBitmapFocaInfo& info, const std::vector<TCharPattern*>& patterns, bool force)
{
    if (patterns.empty())
        return false;

    bool changed = false;
    if (force || (info.fontUseFlags & kFontUseUniformBox) == 0)
        changed = UpdateBox(info, patterns);
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
        if (TFocaOrientation* record = FindOrientation(info, orientation))
            changed |= UpdateOrientation(*record, Measure(patterns, orientation), force);
    return changed;
}

void RecomputeFocaMetrics(const TBitmapFocaInfo* info, const std::vector<TCharPattern*>& patterns)
{
    if (patterns.empty())
        return;

    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
    {
        // A const `info` protects its own members but not the records it points to, and those are
        // what changes here.
        TFocaOrientation* record = FindOrientation(*info, orientation);
        if (!record)
            continue;

        const Extremes found = Measure(patterns, orientation);
        ApplyUnlessUniform(found, record->flags, *record);
        record->maxAscender = found.maxAscender;
        record->maxDescender = found.maxDescender;
        // An extent of 40 stays 40 when the measured sum is 38, and grows to 43 when the sum is
        // 43.
        if ((record->flags & kUniformBaselineOffset) == 0)
            record->maxBaselineExtent = std::max(record->maxBaselineExtent, found.maxAscender + found.maxDescender);
    }
}

/*
 * Reduces the entries of a glyph's outline by merging runs of curves and lines, one contour at a
 * time. `MakeOutlineConcise` first drops tiny fragments, then lends a frame to each line and curve
 * that is left, fills the frames in three passes, and merges with their help.
 */
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/optimize/MergeRuns.h"
#include "glyphkiln/postscript/core/optimize/OptimizePath.h"
#include "glyphkiln/postscript/core/optimize/Tangents.h"
#include "glyphkiln/postscript/core/optimize/TEntryFrame.h"
#include "glyphkiln/postscript/core/OutlineCore.h"
#include "glyphkiln/postscript/core/PathCleanup.h"

#include <cstdio>
#include <new>
#include <vector>

namespace
{
/// Anything shorter has no direction to speak of.
constexpr double kMinFragmentLength = 0.05;

/// Lends a frame to every line and curve of a glyph for a scope.
class ScopedFrames
{
public:
    explicit ScopedFrames(TGlyph& glyph)
    {
        for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        {
            if (entry->IsDrawing())
                m_entries.push_back(entry);
        }
        // Sized once before any address is taken, since growing later could move the frames away
        // from the entries that point to them.
        m_frames.resize(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i]->frame = &m_frames[i];
    }

    // A copy would clear the entries' pointers at its end while the first object is still lending
    // its frames.
    ScopedFrames(const ScopedFrames&) = delete;
    ScopedFrames& operator=(const ScopedFrames&) = delete;

    ~ScopedFrames()
    {
        for (TPathEntry* entry : m_entries)
            entry->frame = nullptr;
    }

    void ForEachEntry(void (*pass)(TPathEntry&)) const
    {
        for (TPathEntry* entry : m_entries)
            pass(*entry);
    }

private:
    std::vector<TPathEntry*> m_entries;
    std::vector<TEntryFrame> m_frames;
};

void MakeContourConcise(TGlyph& glyph, TPathEntry* first)
{
    if (!first)
    {
        std::fprintf(stderr, "A contour has no entries in %s line %d, please report this\n", kCoreUnitName, __LINE__);
        WarnAboutGlyph("Strange contour in glyph ", glyph, "");
        DumpGlyphPath(glyph);
    }
    else if (first->IsDrawing())
    {
        // Curves are merged first, and the lines start from the entry that this returns, because
        // `first` itself may have been absorbed into a curve.
        MergeLineRuns(glyph, MergeCurveRuns(glyph, first));
    }
}
} // namespace

void MakeOutlineConcise(TGlyph& glyph)
{
    RemoveSmallFragments(glyph, kMinFragmentLength);
    try
    {
        const ScopedFrames frames(glyph);
        frames.ForEachEntry(EntryTangents);
        frames.ForEachEntry(BuildEntryFrame);
        frames.ForEachEntry(MatchEntryFrames);
        for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        {
            if (entry->type == PathEntryType::Move)
                MakeContourConcise(glyph, entry->next);
        }
    }
    catch (const std::bad_alloc&)
    {
        // Unwinding has ended the loan of the frames before this throws.
        ThrowMallocFailed(__LINE__);
    }
}

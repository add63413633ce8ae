/*
 * Builds and edits glyph paths whose entries are linked twice. The prev/next list runs through the
 * whole glyph, moves and closes included, while frwd/bkwd join the drawing entries of one contour
 * into a ring. While a contour is being built, `openContour` holds its first drawing entry, and
 * PathClose ends it. An edit has to keep both linkages in step and then bring the contour's move
 * to the end of its last drawing entry, which is what CopyEndToMove does.
 */
#include "glyphkiln/postscript/core/GlyphPath.h"

#include "corelane/strings/BString.h"
#include "glyphkiln/postscript/core/OutlineCore.h"
#include "glyphkiln/support/FontError.h"

#include <cstdio>
#include <utility>

namespace
{
TPathEntry* AppendEntry(TGlyph& glyph, PathEntryType type)
{
    TPathEntry* entry = glyph.pool.New(type);
    entry->prev = glyph.lastEntry;
    (glyph.lastEntry ? glyph.lastEntry->next : glyph.entries) = entry;
    glyph.lastEntry = entry;
    return entry;
}

/// With `successor` null, the entry starts a ring.
void JoinRing(TPathEntry* entry, TPathEntry* successor)
{
    entry->frwd = successor ? successor : entry;
    entry->bkwd = successor ? successor->bkwd : entry;
    entry->bkwd->frwd = entry;
    entry->frwd->bkwd = entry;
}

TPathEntry* AppendDrawingEntry(TGlyph& glyph, PathEntryType type)
{
    TPathEntry* entry = AppendEntry(glyph, type);
    JoinRing(entry, glyph.openContour);
    // The first entry is its own successor and so becomes `openContour`; later ones join the ring
    // just before it, which leaves `openContour` unchanged.
    glyph.openContour = entry->frwd;
    return entry;
}

// The cut entries keep their own links, and UnlinkPathEntry still follows them afterwards.
void CutFromList(TGlyph& glyph, TPathEntry* first, TPathEntry* last)
{
    (first->prev ? first->prev->next : glyph.entries) = last->next;
    (last->next ? last->next->prev : glyph.lastEntry) = first->prev;
}

void DumpPoint(const TPathEntry& entry, std::size_t index, const char* after)
{
    if (entry.IsFloat())
        std::fprintf(stderr, "(%g, %g)%s", entry.points[index].x, entry.points[index].y, after);
    else
        std::fprintf(stderr, "(%d, %d)%s", entry.IntPoint(index).x, entry.IntPoint(index).y, after);
}

void DumpEntry(const TPathEntry& entry)
{
    const char letter = static_cast<char>(entry.type);
    std::fprintf(stderr, " %c %8x %c", letter, GetEntryId(entry), letter);
    if (entry.type != PathEntryType::Close)
    {
        std::fputs(entry.IsFloat() ? " float " : " int ", stderr);
        for (std::size_t i = entry.IsCurve() ? 0 : 2; i < entry.points.size(); ++i)
            DumpPoint(entry, i, entry.IsCurve() ? " " : "");
    }
    std::fputs("\n", stderr);
}
} // namespace

void PathMoveTo(TGlyph& glyph, double x, double y)
{
    if (glyph.lastEntry && glyph.lastEntry->IsDrawing())
    {
        WarnAboutGlyph("Glyph ", glyph, ": MOVE in middle of path");
        return;
    }
    if (!glyph.lastEntry || glyph.lastEntry->type != PathEntryType::Move)
        AppendEntry(glyph, PathEntryType::Move);
    glyph.lastEntry->End() = {x, y};
}

void PathLineTo(TGlyph& glyph, double x, double y)
{
    if (glyph.lastEntry && glyph.lastEntry->End() != PathPoint{x, y})
        AppendDrawingEntry(glyph, PathEntryType::Line)->End() = {x, y};
}

void PathCurveTo(TGlyph& glyph, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!glyph.lastEntry)
        return;

    const auto [x0, y0] = glyph.lastEntry->End();
    // From (0, 0), controls (0, 50) and (0, 80) with the end (0, 100) give a line to (0, 100). If
    // the end were (0, 0) too, PathLineTo would drop it.
    if ((x1 == x0 && x2 == x0 && x3 == x0) || (y1 == y0 && y2 == y0 && y3 == y0))
        PathLineTo(glyph, x3, y3);
    else if (x3 != x0 || y3 != y0)
        AppendDrawingEntry(glyph, PathEntryType::Curve)->points = {{{x1, y1}, {x2, y2}, {x3, y3}}};
}

void PathClose(TGlyph& glyph)
{
    // Read before AppendEntry moves `lastEntry` on. The close needs these flags because
    // ConvertPathToInt also rejects a close that is not marked as float.
    TPathEntry* last = glyph.lastEntry;
    if (glyph.openContour)
    {
        AppendEntry(glyph, PathEntryType::Close)->flags = last->flags;
        glyph.openContour = nullptr;
    }
    else if (last && last->type == PathEntryType::Move)
    {
        CutFromList(glyph, last, last);
    }
}

void PassPathMemory(TGlyph& from, TGlyph& to)
{
    from.entries = from.lastEntry = from.openContour = nullptr;
    // Cleared before the swap, so that `to` receives the memory empty; `from` gets the pool of
    // `to` in exchange.
    from.pool.Clear();
    std::swap(from.pool, to.pool);
}

void InsertPathEntry(TPathEntry* newEntry, TPathEntry* anchor)
{
    // In a finished contour a close stands behind the last drawing entry, so there is a follower
    // to link to. If it is the close and the anchor the move, the new entry starts a ring.
    TPathEntry* follower = anchor->next;
    if (anchor->IsDrawing())
        JoinRing(newEntry, anchor->frwd);
    else
        JoinRing(newEntry, follower->IsDrawing() ? follower : nullptr);

    newEntry->prev = anchor;
    newEntry->next = follower;
    anchor->next = follower->prev = newEntry;
    CopyEndToMove(newEntry);
}

TPathEntry* UnlinkPathEntry(TGlyph& glyph, TPathEntry* entry)
{
    // The contour's only entry takes the move before it and the close behind it along, so the list
    // goes on behind the close.
    if (entry->frwd == entry)
    {
        CutFromList(glyph, entry->prev, entry->next);
        return entry->next->next;
    }

    CutFromList(glyph, entry, entry);
    entry->bkwd->frwd = entry->frwd;
    entry->frwd->bkwd = entry->bkwd;
    // If the contour's last entry was removed, its predecessor is now the last, and the contour's
    // start moves to that one's end.
    CopyEndToMove(entry->bkwd);
    return entry->next;
}

void CopyEndToMove(TPathEntry* entry)
{
    // Within a contour, the ring and list successors are the same. They differ at the last entry,
    // where the list goes on to the close and the ring to the first entry, whose `prev` is the
    // move.
    if (entry->frwd != entry->next)
        entry->frwd->prev->points.fill(entry->End());
}

void DumpGlyphPath(const TGlyph& glyph)
{
    WarnAboutGlyph("Glyph ", glyph, ":");
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        DumpEntry(*entry);
}

unsigned GetEntryId(const TPathEntry& entry)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&entry));
}

void ThrowCoreError(std::string_view message)
{
    throw FontError(BString(std::string(message).c_str()).cx_str());
}

void ThrowMallocFailed(int line)
{
    ThrowCoreError(std::string("****malloc failed ") + kCoreUnitName + " line " + std::to_string(line));
}

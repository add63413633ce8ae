#pragma once

// Building a glyph's path, and the edits that keep its contours closed.

#include "glyphkiln/postscript/core/TGlyph.h"

#include <string_view>

/// Starts a contour. Consecutive moves collapse; a move inside an open contour is refused with a warning.
void PathMoveTo(TGlyph& glyph, double x, double y);

/// Ignored before the first move, and when it would not leave the current point.
void PathLineTo(TGlyph& glyph, double x, double y);

/// As `PathLineTo`. A curve that lies on one horizontal or vertical line becomes that line.
void PathCurveTo(TGlyph& glyph, double x1, double y1, double x2, double y2, double x3, double y3);

/// Ends the open contour, without adding a closing line; a move that nothing followed is removed.
void PathClose(TGlyph& glyph);

/// Drops the path of `from` and lets `to`, which must have none, build its own in the same memory. A writer that is
/// done with each glyph before it loads the next one needs next to no allocations this way.
void PassPathMemory(TGlyph& from, TGlyph& to);

/// Links a line or a curve from the glyph's pool behind `anchor`, a move or a drawing entry of a finished contour.
void InsertPathEntry(TPathEntry* newEntry, TPathEntry* anchor);

/// Removes a drawing entry, so that its successor starts where it did; with a contour's only one, the whole contour.
/// Returns the next entry of the list that is left, or null.
TPathEntry* UnlinkPathEntry(TGlyph& glyph, TPathEntry* entry);

/// To be called after the end of a drawing entry has moved: when it is the last of its contour, the move follows.
void CopyEndToMove(TPathEntry* entry);

template <typename T>
constexpr int SignOf(T value)
{
    return (value > 0) - (value < 0);
}

/// Lists the path on the standard error stream.
void DumpGlyphPath(const TGlyph& glyph);

/// The number by which messages tell one entry from another.
unsigned GetEntryId(const TPathEntry& entry);

/// Throws the `FontError` for a pass that cannot go on, such as over a path that breaks the rules of `TPathEntry`.
[[noreturn]] void ThrowCoreError(std::string_view message);

/// The name by which the core's messages tell where they come from.
inline constexpr char kCoreUnitName[] = "bPT1Func";

/// Throws the `FontError` for a working array that could not be allocated.
[[noreturn]] void ThrowMallocFailed(int line);

#pragma once

// The passes between a freshly built path and the closed, rounded one that is written. Each works on one glyph and
// throws `FontError` for a bad path.

#include "glyphkiln/postscript/core/TGlyph.h"

/// What a conversion does to every glyph that it has loaded: `CloseOpenPaths` and `ConvertPathToInt`.
void CleanUpPath(TGlyph& glyph);

/// Makes every contour end at its start: by a line, or over a very small gap by stretching the entries next to it.
void CloseOpenPaths(TGlyph& glyph);

/// Removes fragments below one unit and rounds all points, keeping the way that each curve bends.
void ConvertPathToInt(TGlyph& glyph);

/// Reverses every contour from `first` on, which may be null. Each keeps its starting point.
void ReversePath(TPathEntry* first);

/// Merges each run of entries that are no longer than `minLength` into one, and removes those that are still so small.
void RemoveSmallFragments(TGlyph& glyph, double minLength);

/// Shortens the entries `from` to `to` of a contour by `gap` along an axis, by moving their start forward and their
/// end back; the nearest entries that are long enough to hide it are stretched. Returns what none could take.
double CloseGap(TPathEntry* from, TPathEntry* to, int axis, double gap);

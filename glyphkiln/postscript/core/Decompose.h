#pragma once

// From the font engine's outlines to the glyphs of a conversion.

#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/TDoubleInt.h"
#include "glyphkiln/postscript/core/OutlineCore.h"

#include <vector>

struct TOlOutline;

/// Builds the glyph's path, in output units, from an outline in font units, and sets its `pathLength`. An outline that
/// is marked as having the PostScript orientation is reversed. One that the engine cannot walk is cut short with a
/// warning.
void DecomposeGlyphOutline(const OutlineCore& core, const FT_Outline& outline, TGlyph& glyph);

/// Sets the glyph's box, its `lsb` and its character metrics from the outline's control box, and both its widths from
/// `advance`, all of which are given in font units.
void MeasureGlyph(const OutlineCore& core, const FT_Outline& outline, int advance, TGlyph& glyph);

/// Replaces the glyph's stems by pairs of edges, which are not scaled.
void SetGlyphStems(const std::vector<TDoubleInt>& h, const std::vector<TDoubleInt>& v, TGlyph& glyph);

/// The same for edges in font units.
void SetScaledGlyphStems(const OutlineCore& core, std::vector<TDoubleInt> h, std::vector<TDoubleInt> v, TGlyph& glyph);

/// Gives the glyph the metrics, the path and the stems of an outline that was edited in a drawing.
void LoadEditedGlyph(const OutlineCore& core, const TOlOutline& edited, TGlyph& glyph);

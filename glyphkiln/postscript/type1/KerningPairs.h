#pragma once

#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/postscript/core/OutlineCore.h"

/// Records every pair of the glyph list that the face kerns, ordered by the first and then by the second glyph.
/// The list must be in the order of the face.
void AddFaceKernPairs(OutlineCore& core, FT_Face face);

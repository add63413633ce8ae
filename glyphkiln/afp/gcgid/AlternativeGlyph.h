#pragma once

#include "glyphkiln/outline/engine/EngineTypes.h"

/// For a character that the face lacks under its own Unicode value: the glyph of the first of its GCGID's other values
/// that has one, or 0.
unsigned FindAlternativeGlyph(FT_Face face, const wchar_t* gcgid);

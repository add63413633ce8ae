#pragma once

#include "corelane/undo/TUndoOpera.h"
#include "glyphkiln/Export.h"

/// The target of an "UpdateGlyph" undo record: the glyph that its before and after values (each a `TOlOutline`,
/// or null for the font's own glyph) belong to.
struct GLYPHKILN_API TUndoGlyph : IUndoValue
{
    int glyph;

    explicit TUndoGlyph(int glyph) : glyph(glyph) {}
};

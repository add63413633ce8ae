#pragma once

#include "tests/support/Canvas.h"
#include "tests/support/OracleFace.h"

/// Puts FreeType's own rendering of a glyph on a white canvas, black on white: at the size that `face` has, turned
/// clockwise by `quarterTurns`, centred between `x` and `x + width` and standing on `baseline`.
inline void PaintOracleGlyph(Canvas& canvas, const OracleFace& face, unsigned glyph, int quarterTurns, int x, int width,
                             int baseline, FT_Int32 flags = FT_LOAD_DEFAULT)
{
    const FT_GlyphSlot slot = face.Load(glyph, flags);
    for (FT_Vector& point : std::span(slot->outline.points, slot->outline.n_points))
        for (int turn = 0; turn < quarterTurns; ++turn)
            point = {point.y, -point.x};
    FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);

    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = x + (width - static_cast<int>(bitmap.width)) / 2;
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const int grey = 255 - bitmap.buffer[row * bitmap.pitch + column];
            SetPixel(canvas.Dc(), left + column, baseline - slot->bitmap_top + row, RGB(grey, grey, grey));
        }
    }
}

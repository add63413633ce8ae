#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/engine/EngineTypes.h"

#include <windows.h>

/// Paints a one-bit or grey bitmap in `colour` over what `target` shows, its top left corner at (x, y).
/// `memoryDC` is a scratch context compatible with `target`.
void DrawGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, int x, int y);

/// The same through `AlphaBlend`, for a target whose pixels cannot be read back, such as a printer.
void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, int x, int y);

/// The same, with the bitmap stretched over `area`.
void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, const BRect& area);

/// Stretches the bitmap over `area` without smoothing: every pixel that has any ink becomes `colour`.
void StretchGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, const BRect& area);

/// The place of one glyph: it is centred between `x` and `x + width`, and stands on `baseline`.
struct GlyphCell
{
    int x;
    int width;
    int baseline;

    /// The cell that is as wide as `box`, with its baseline `ascenderRatio` of the way down.
    static GlyphCell InBox(const BRectD& box, double ascenderRatio);

    /// Where the top left corner of a bitmap goes that reaches `top` rows above the baseline.
    POINT Place(const FT_Bitmap& bitmap, int top) const;
};

/// Whether an outline in 26.6 pixels renders into a bitmap that a drawing can afford. A damaged font can claim glyphs
/// so large that their bitmaps would take most of a 32-bit host's memory.
bool IsDrawable(const FT_Outline& outline);

/// Loads a glyph at the face's size and rotation and renders it, as `FT_LOAD_RENDER` does, unless its outline is not
/// drawable. False when it is not rendered; the bitmap is then in no state to draw.
bool RenderGlyph(FT_Face face, unsigned glyph);

/// `RenderGlyph` for the glyph of a character in the face's charmap.
bool RenderChar(FT_Face face, unsigned code);

/// `DrawGlyphBitmap` in a cell, with a scratch context of its own.
void DrawInCell(HDC dc, const GlyphCell& cell, const FT_Bitmap& bitmap, int top, COLORREF colour);

/// Renders a glyph at the face's size and rotation and draws it. Nothing when it cannot be loaded.
void DrawInCell(HDC dc, const GlyphCell& cell, FT_Face face, unsigned glyph, COLORREF colour);

/// Fills an outline in black, at `scale` pixels per font unit. Nothing for null.
void PrintInCell(HDC dc, const GlyphCell& cell, const FT_Outline* outline, double scale);

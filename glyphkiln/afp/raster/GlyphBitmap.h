#pragma once

// From the bitmap that the font engine renders to the pattern of a character.

#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/support/Bytes.h"

/// One bit a pel, in the layout of `TCharPattern::bits`. As constructed it is the pattern of a glyph without ink.
struct RasterPattern
{
    int width = 1;
    int height = 1;
    Bytes bits = {0};

    bool IsEmpty() const { return width == 1 && height == 1 && bits[0] == 0; }
};

struct CroppedPattern
{
    RasterPattern pattern;
    int left = 0; ///< The columns and rows that were cut off before the ink.
    int top = 0;
};

/// The smallest box around the ink of a one-bit or grey bitmap; the empty pattern for any other.
CroppedPattern CropGlyphBitmap(const FT_Bitmap& bitmap);

/// A box of the given size with a one-bit bitmap in it, and blank for any other. The bitmap goes to column `x` and row
/// `y`, or as near as the right, bottom and top edges allow; what is still outside then is lost.
RasterPattern FitGlyphBitmap(const FT_Bitmap& bitmap, int width, int height, int x, int y);

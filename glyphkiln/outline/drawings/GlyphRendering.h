#pragma once

#include "glyphkiln/outline/engine/EngineTypes.h"

#include <windows.h>

/// The screen's vertical resolution, asked once.
int GetScreenDpi();

/// Paints a one-bit or grey bitmap in `colour` over what `target` shows, its top left corner at (x, y).
/// `memoryDC` is a scratch context compatible with `target`.
void DrawGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, int x, int y);

/// The same through `AlphaBlend`, for a target whose pixels cannot be read back, such as a printer.
void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, int x, int y);

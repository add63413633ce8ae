#pragma once

#include "glyphkiln/Export.h"

/// Reads a PBM, PGM, PPM or BMP file as one byte a pixel, 255 for black and 0 for white, the bottom row first.
/// The caller releases the result with `delete[]`. Null, with both sizes 0, when there is no picture to be had.
GLYPHKILN_API unsigned char* ReadBitmapBytes(const wchar_t* path, int& width, int& height);

#pragma once

// The readers behind ReadBitmapFile.

#include "glyphkiln/outline/tracing/BitmapFile.h"

/// Skips white space, and comments from '#' to the end of the line.
void SkipPnmBlanks(ByteReader& in);

/// Both take the file from its two magic characters on.
BitmapRead ReadPnm(ByteSpan file, double threshold);
BitmapRead ReadBmp(ByteSpan file, double threshold);

/// Whether a file could hold so many uncompressed pixels, at one bit each. It is asked before memory is taken for them.
inline bool CanBack(ByteSpan file, std::int64_t width, std::int64_t height)
{
    return TraceBitmap::CanHold(width, height) && (width + 7) / 8 * height <= std::ssize(file);
}

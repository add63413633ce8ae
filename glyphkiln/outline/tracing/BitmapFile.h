#pragma once

#include "glyphkiln/outline/tracing/TraceBitmap.h"
#include "glyphkiln/support/ByteReader.h"

#include <optional>
#include <string_view>

enum class BitmapStatus
{
    Ok = 0,
    Truncated = 1, ///< The pixels end early; the bitmap holds those that were there.
    OutOfMemory = -1,
    Malformed = -2, ///< Also dimensions that a file of this size cannot have.
    Empty = -3,
    UnknownFormat = -4,
};

struct BitmapRead
{
    BitmapStatus status = BitmapStatus::Ok;
    std::string_view error{}; ///< What is wrong with a malformed file.
    TraceBitmap bitmap{};

    static BitmapRead Malformed(std::string_view error) { return {BitmapStatus::Malformed, error}; }
};

/// Reads a PBM, PGM, PPM or BMP file as black and white. A pixel is black when its brightness, from 0 to 1, is at most
/// `threshold`.
BitmapRead ReadBitmapFile(ByteSpan file, double threshold);

/// The picture in a file, parted at half brightness; nothing unless it could be read whole.
std::optional<TraceBitmap> LoadBitmapFile(const wchar_t* path);

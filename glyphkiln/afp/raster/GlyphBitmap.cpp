/*
 * Converts bitmaps rendered by FreeType to one-bit patterns whose rows start on a byte and whose
 * unused bits are zero. Cropping first copies the whole bitmap to such a pattern, looks for its
 * ink and copies that box out again; fitting copies rows straight into a blank box. Both rest on
 * one routine that shifts a row by any number of pels, to the left or to the right.
 */
#include "glyphkiln/afp/raster/GlyphBitmap.h"

#include "glyphkiln/afp/raster/TCharPattern.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

namespace
{

// Grey 128 becomes ink and 127 stays blank.
constexpr int kGreyInkThreshold = 127;
constexpr std::uint8_t kLeftmostPel = 0x80;

RasterPattern BlankPattern(int width, int height)
{
    return {width, height, Bytes(PatternBytes(width, height))};
}

// A template, so that a const pattern gives a read-only row and another a writable one. The span
// points into the pattern and must not outlive it.
template <class Pattern>
auto Row(Pattern& pattern, int y)
{
    const std::size_t size = PatternRowBytes(pattern.width);
    return std::span(pattern.bits).subspan(y * size, size);
}

/// Counted from the top, whichever way the bitmap runs in memory.
ByteSpan EngineRow(const FT_Bitmap& bitmap, int y)
{
    // With a negative pitch the bottom row comes first in memory: of 3 rows at pitch -4, row 0
    // starts at byte 8.
    const std::size_t size = std::abs(bitmap.pitch);
    return {bitmap.buffer + size * (bitmap.pitch < 0 ? bitmap.rows - 1 - y : y), size};
}

/// The bits of a row's last byte that are pels.
std::uint8_t LastByteMask(int width)
{
    // For width 10, -10 & 7 is 6, and the mask 0xC0 keeps two pels. For width 8 the shift is 0 and
    // the whole byte stays.
    return static_cast<std::uint8_t>(0xFF << (-width & 7));
}

/// Fills a row of `width` pels with the pels of `source` from column `x` on; blank where that lies outside it.
void CopyShifted(ByteSpan source, int x, std::span<std::uint8_t> target, int width)
{
    const auto byteAt = [source](int index) {
        // A negative index turns into a huge unsigned one, so this one test covers both ends of
        // the source.
        return static_cast<std::size_t>(index) < source.size() ? source[index] : 0;
    };
    // The shift rounds down, also below zero. For x = 3 a target byte is the low 5 bits of one
    // source byte and the top 3 of the next; for x = -3 the index starts at -1 and the row begins
    // with 3 blank pels.
    int index = x >> 3;
    unsigned window = byteAt(index);
    for (std::uint8_t& byte : target)
    {
        window = window << 8 | byteAt(++index);
        byte = static_cast<std::uint8_t>(window >> (8 - (x & 7)));
    }
    // Needs a target of at least one byte. Source bits beyond the width are cleared here, or
    // `FindInk` would take them for ink.
    target.back() &= LastByteMask(width);
}

void CopyGrey(ByteSpan source, std::span<std::uint8_t> target, int width)
{
    for (int x = 0; x < width; ++x)
    {
        if (source[x] > kGreyInkThreshold)
            target[x / 8] |= kLeftmostPel >> x % 8;
    }
}

bool HasPels(const FT_Bitmap& bitmap, FT_Pixel_Mode mode)
{
    return bitmap.pixel_mode == mode && bitmap.buffer && bitmap.width > 0 && bitmap.rows > 0;
}

std::optional<RasterPattern> ToPattern(const FT_Bitmap& bitmap)
{
    const bool grey = HasPels(bitmap, FT_PIXEL_MODE_GRAY);
    if (!grey && !HasPels(bitmap, FT_PIXEL_MODE_MONO))
        return std::nullopt;

    RasterPattern pattern = BlankPattern(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < pattern.height; ++y)
    {
        if (grey)
            CopyGrey(EngineRow(bitmap, y), Row(pattern, y), pattern.width);
        else
            CopyShifted(EngineRow(bitmap, y), 0, Row(pattern, y), pattern.width);
    }
    return pattern;
}

/// Columns and rows with ink; the right and bottom ones are just outside.
struct InkBox
{
    int left;
    int top;
    int right;
    int bottom;
};

std::optional<InkBox> FindInk(const RasterPattern& pattern)
{
    // Starts inside out, so that the first inked byte sets all four sides. Byte 0x18 at x = 8
    // gives left 11 and right 13, which is columns 11 and 12.
    InkBox box{pattern.width, pattern.height, 0, 0};
    for (int y = 0; y < pattern.height; ++y)
    {
        int x = 0;
        for (const std::uint8_t byte : Row(pattern, y))
        {
            if (byte != 0)
            {
                box.left = std::min(box.left, x + std::countl_zero(byte));
                box.right = std::max(box.right, x + 8 - std::countr_zero(byte));
                box.top = std::min(box.top, y);
                box.bottom = y + 1;
            }
            x += 8;
        }
    }
    return box.bottom > 0 ? std::optional(box) : std::nullopt;
}

} // namespace

CroppedPattern CropGlyphBitmap(const FT_Bitmap& bitmap)
{
    const std::optional<RasterPattern> whole = ToPattern(bitmap);
    const std::optional<InkBox> ink = whole ? FindInk(*whole) : std::nullopt;
    if (!ink)
        return {};

    RasterPattern pattern = BlankPattern(ink->right - ink->left, ink->bottom - ink->top);
    for (int y = 0; y < pattern.height; ++y)
        CopyShifted(Row(*whole, ink->top + y), ink->left, Row(pattern, y), pattern.width);
    return {std::move(pattern), ink->left, ink->top};
}

RasterPattern FitGlyphBitmap(const FT_Bitmap& bitmap, int width, int height, int x, int y)
{
    RasterPattern box = BlankPattern(width, height);
    if (!HasPels(bitmap, FT_PIXEL_MODE_MONO))
        return box;

    const int columns = std::min(width, static_cast<int>(bitmap.width));
    const int rows = std::min(height, static_cast<int>(bitmap.rows));
    // A bitmap 8 wide at x = 5 in a box of 10 moves back to column 2. A negative x is kept, and
    // the columns left of the box are lost.
    const int left = std::min(x, width - columns);
    const int top = std::clamp(y, 0, height - rows);
    const int right = left + columns;
    // The target ends at `right`, so that the copy masks its last byte there. With x = -3 and 8
    // columns, `right` is 5 and copying starts at source column 3. A bitmap wholly left of the box
    // has nothing to copy.
    for (int row = 0; row < rows && right > 0; ++row)
        CopyShifted(EngineRow(bitmap, row), -left, Row(box, top + row).first(PatternRowBytes(right)), right);
    return box;
}

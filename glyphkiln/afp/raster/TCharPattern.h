#pragma once

#include "glyphkiln/afp/FocaMetrics.h"
#include "glyphkiln/Export.h"

#include <cstddef>
#include <memory>

/// One character of a raster character set.
struct TCharPattern
{
    char name[10] = {};       ///< The GCGID.
    unsigned short width = 0; ///< In pels, as is the height.
    unsigned short height = 0;
    unsigned int offset = 0;       ///< Where the pattern lay in the pattern data of the file it was read from.
    unsigned char* bits = nullptr; ///< From `new[]`. Top row first, rows padded to bytes, leftmost pel in the high bit.
    TCharMetrics metrics[kOrientationCount];
};

static_assert(sizeof(void*) != 4 || sizeof(TCharPattern) == 88, "hosts lay the record out byte for byte");

constexpr std::size_t PatternRowBytes(std::size_t width)
{
    return (width + 7) / 8;
}

constexpr std::size_t PatternBytes(std::size_t width, std::size_t height)
{
    return PatternRowBytes(width) * height;
}

/// `x` and `y` count from the top left pel, and lie within the pattern.
inline bool IsPelSet(const TCharPattern& pattern, int x, int y)
{
    return (pattern.bits[y * PatternRowBytes(pattern.width) + x / 8] & 0x80 >> x % 8) != 0;
}

/// A copy with bits of its own, for `DeleteCharPattern` to free; null for null.
GLYPHKILN_API TCharPattern* CloneCharPattern(const TCharPattern* pattern);

/// Frees the bits and the record. Takes null.
GLYPHKILN_API void DeleteCharPattern(TCharPattern* pattern);

struct CharPatternDeleter
{
    void operator()(TCharPattern* pattern) const { DeleteCharPattern(pattern); }
};

using UniqueCharPattern = std::unique_ptr<TCharPattern, CharPatternDeleter>;

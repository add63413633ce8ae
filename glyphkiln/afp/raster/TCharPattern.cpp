/*
 * Copies and frees character patterns, whose bits are a separate raw array.
 */
#include "glyphkiln/afp/raster/TCharPattern.h"

#include <algorithm>

TCharPattern* CloneCharPattern(const TCharPattern* pattern)
{
    if (!pattern)
        return nullptr;

    // Until replaced, the copied pointer is the source's; the default deleter leaves it alone if
    // the allocation throws.
    auto clone = std::make_unique<TCharPattern>(*pattern);
    if (pattern->bits)
    {
        const std::size_t size = PatternBytes(pattern->width, pattern->height);
        clone->bits = new unsigned char[size];
        std::copy_n(pattern->bits, size, clone->bits);
    }
    return clone.release();
}

void DeleteCharPattern(TCharPattern* pattern)
{
    if (pattern)
        delete[] pattern->bits;
    delete pattern;
}

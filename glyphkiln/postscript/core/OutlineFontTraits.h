#pragma once

#include "glyphkiln/afp/fields/Orientations.h"

/// What an outline character set says about its font beyond the metrics of the glyphs. A creator overrides what its
/// source can tell. Lengths are in 1/1000 em.
class OutlineFontTraits
{
protected:
    ~OutlineFontTraits() = default;

    virtual int GetWeightClass();
    virtual int GetWidthClass();
    virtual bool IsItalic();
    virtual void GetUnderline(int& position, int& thickness);
    virtual void GetXHeightCapHeight(int& xHeight, int& capHeight);
    virtual void GetCharIncrements(int& space, int& em, int& figure);

    /// Completes the result of `MeasureExtremes` with the last three.
    UprightMetrics AddTraits(UprightMetrics font);
};

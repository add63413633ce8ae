#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/Export.h"

#include <memory>
#include <windows.h>

class BScaleEngine;
struct TBitmapFocaInfo;
struct TCharPattern;

/// Shows and prints the characters of a raster character set on one device context: turned, scaled with
/// anti-aliasing, centred in a box and placed on a baseline. An `orientation` of 0 to 3 turns a character clockwise
/// by that many quarters; any other value counts as 0.
class GLYPHKILN_API BRasterDrawing
{
public:
    /// `info` and `dc` are borrowed. Without an `info` metrics are taken as pels, and nothing can be printed.
    BRasterDrawing(const TBitmapFocaInfo* info, HDC dc, COLORREF color);
    BRasterDrawing(const BRasterDrawing&) = delete;
    BRasterDrawing& operator=(const BRasterDrawing&) = delete;
    ~BRasterDrawing();

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

    /// Draws in the colour, `scale` pixels to a pel. `baseline` is counted from the top of the box, in pels. Nothing
    /// when the character's top left corner lies beyond the coordinates that GDI takes.
    void DrawHChar(const TCharPattern* pattern, double scale, int orientation, const BRect& box, int baseline);

    /// Prints in black and at its true size on a device of `dpi`. The baseline lies `ratio` of the way down the box.
    /// Nothing is printed in an orientation that the set lacks, nor where the character's top left corner lies beyond
    /// the coordinates that GDI takes.
    void PrintHChar(const TCharPattern* pattern, const BRectD& box, double ratio, int dpi, int orientation);

private:
    HDC m_dc;
    UniqueDC m_memoryDC;
    COLORREF m_color;
    const TBitmapFocaInfo* m_info;
    std::unique_ptr<BScaleEngine> m_scaleEngine;
};

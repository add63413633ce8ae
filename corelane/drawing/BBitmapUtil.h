#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

#include <vector>
#include <windows.h>

/// Makes, converts, saves and draws GDI bitmaps.
///
/// Every bitmap or block returned is the caller's, and null stands for failure. A bitmap handed in must not be
/// selected into a device context. Unless the caller gives its colours, a one-bit DIB has black at index 0 and white
/// at index 1. "Packed bits" are rows of whole bytes without further padding, the leftmost pixel in the highest bit.
class CORELANE_API BBitmapUtil
{
public:
    /// (0, 0) for null.
    static BSize GetBitmapSize(HBITMAP bitmap);

    /// Bits per pixel; 0 for null.
    static int GetBPP(HBITMAP bitmap);

    /// The bytes of one padded DIB row; `width` itself for a depth that no DIB has.
    static int GetStride(int bitsPerPixel, int width);

    /// One byte a pixel, 1 for white and 0 for black; free it with delete[]. A `size` with a zero part is set to the
    /// bitmap's. A `band` that is not all zero picks rows by its y and height, counted as GetDIBits counts scan lines.
    static BYTE* GetMonoRectPattern(HDC dc, HBITMAP bitmap, BSize& size, const BRect& band, bool bottomUp);

    /// From one byte a pixel, 0 for white: the opposite of what GetMonoRectPattern gives.
    static HBITMAP CreateMonoBitmap(HDC dc, const BYTE* pattern, const BSize& size, bool bottomUp);

    /// From packed bits, 1 for white.
    static HBITMAP CreateMonoBitmap2(HDC dc, const BYTE* bits, const BSize& size, bool bottomUp);

    /// A device-dependent bitmap from packed bits, top row first.
    static HBITMAP CreateMonoDDB(const BYTE* bits, const BSize& size, bool invert);

    /// Filled with `color0`.
    static HBITMAP CreateBlankMono(HDC dc, const BSize& size, COLORREF color1, COLORREF color0, bool topDown);

    /// `bits`, unless null, receives the address of the pixels.
    static HBITMAP Create32DIB(HDC dc, const BSize& size, const BSize& dpi, BYTE** bits, bool topDown);
    static HBITMAP Create24DIB(HDC dc, const BSize& size, const BSize& dpi, BYTE** bits, bool topDown);

    /// A device-dependent copy of the same depth.
    static HBITMAP CloneBitmap(HDC dc, HBITMAP bitmap);

    /// The resolution travels as the bitmap's dimension (SetBitmapDimensionEx); without one it is that of `dc`. The
    /// rows of a 32-bit DIB section are copied as stored, alpha included, so `topDown` should be that of the source.
    static HBITMAP Clone32DIB(HDC dc, HBITMAP bitmap, bool topDown);

    /// A one-bit copy in which only the brightest pixels are white.
    static HBITMAP MonoBitmap(HDC dc, HBITMAP bitmap);

    /// A packed DIB in fixed global memory, so the handle is also its address. `palette` may be null.
    static HGLOBAL DDBToDIB(HDC dc, HBITMAP bitmap, HPALETTE palette);

    /// On a palette device the DIB's colours stay selected and realised in `dc`.
    static HBITMAP DIBToDDB(HDC dc, const void* packedDib);

    /// Writes a BMP file. A failure is not reported.
    static void SaveBitmap(HDC dc, HBITMAP bitmap, const wchar_t* path);

    /// Writes a packed DIB as a BMP file, and shows a warning when the file cannot be opened.
    static void SaveDIB(const void* packedDib, const wchar_t* path);

    static void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

    /// Stretches with the current mode of `dc`.
    static void DrawBitmap(HDC dc, HBITMAP bitmap, const BRect& destination, const BRect& source);

    /// Covers `area` with whole tiles, aligned by the brush origin; they may reach beyond it.
    static void PatBltExt(HDC dc, const BRect& area, HBITMAP tile);

    static void TransparentBlt(HDC dc, HBITMAP bitmap, COLORREF transparent, int x, int y);

    /// Appends the bitmap's vertical strips as 24-bit DIB sections; the last has the full width too.
    static void Split(HBITMAP bitmap, std::vector<HBITMAP>& strips, int stripWidth);
};

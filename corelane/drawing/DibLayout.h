#pragma once

// How a device-independent bitmap lies in memory. Not for hosts.

#include "corelane/geometry/GeometryTypes.h"

#include <windows.h>

#include <cstdlib>

constexpr int kMaxIndexedDepth = 8;

inline size_t DibStride(int bitsPerPixel, int width)
{
    return static_cast<size_t>((1LL * width * bitsPerPixel + 31) / 32 * 4);
}

/// The bytes of an uncompressed DIB's rows.
inline size_t DibRowBytes(const BITMAPINFOHEADER& header)
{
    return DibStride(header.biBitCount, header.biWidth) * static_cast<size_t>(std::llabs(header.biHeight));
}

inline DWORD DibColorCount(const BITMAPINFOHEADER& header)
{
    const bool hasFullTable = header.biClrUsed == 0 && header.biBitCount > 0 && header.biBitCount <= kMaxIndexedDepth;
    return hasFullTable ? DWORD{1} << header.biBitCount : header.biClrUsed;
}

/// The header of an uncompressed DIB.
inline BITMAPINFOHEADER MakeDibHeader(const BSize& size, int bitsPerPixel, bool topDown)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.width;
    header.biHeight = topDown ? -size.height : size.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    header.biCompression = BI_RGB;
    return header;
}

inline RGBQUAD ToRgbQuad(COLORREF color)
{
    return {static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color), 0};
}

/// A BITMAPINFO with room for any colour table. Its first two colours are black and white.
struct DibInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colors[1 << kMaxIndexedDepth] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

/// The pixels of a bitmap of any depth, bottom row first; none when it cannot be read.
std::vector<RGBQUAD> ReadTrueColorPixels(HDC dc, HBITMAP bitmap);

/// A new DIB section. `bits`, unless null, receives the address of its zeroed rows.
HBITMAP CreateSection(HDC dc, DibInfo info, BYTE** bits);

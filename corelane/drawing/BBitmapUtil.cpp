// Measuring, copying and drawing bitmaps. One-bit bitmaps are in MonoBitmaps.cpp, packed DIBs in PackedDibs.cpp.

#include "corelane/drawing/BBitmapUtil.h"

#include "corelane/drawing/BitmapDC.h"
#include "corelane/drawing/DibLayout.h"
#include "corelane/geometry/Rounding.h"

#include <cstring>

namespace
{

/// All zero when `bitmap` is none.
BITMAP Describe(HBITMAP bitmap)
{
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    return description;
}

int PixelsPerMetre(int dpi)
{
    return RoundToInt(dpi * 10000.0 / 254);
}

HBITMAP CreateTrueColorSection(HDC dc, int bitsPerPixel, const BSize& size, const BSize& dpi, BYTE** bits, bool topDown)
{
    BITMAPINFOHEADER header = MakeDibHeader(size, bitsPerPixel, topDown);
    header.biXPelsPerMeter = PixelsPerMetre(dpi.width);
    header.biYPelsPerMeter = PixelsPerMetre(dpi.height);
    return CreateSection(dc, {header}, bits);
}

/// False when either bitmap cannot be selected, as a device-dependent one of another depth than the device's cannot.
bool Blit(HDC dc, HBITMAP source, int sourceX, HBITMAP target)
{
    const BSize size = BBitmapUtil::GetBitmapSize(target);
    const BitmapDC from(dc, source);
    const BitmapDC to(dc, target);
    return GetCurrentObject(from, OBJ_BITMAP) == source && GetCurrentObject(to, OBJ_BITMAP) == target &&
           BitBlt(to, 0, 0, size.width, size.height, from, sourceX, 0, SRCCOPY);
}

/// Between two bitmaps of one size.
bool CopyPixels(HDC dc, HBITMAP source, HBITMAP target)
{
    if (Blit(dc, source, 0, target))
        return true;

    const BSize size = BBitmapUtil::GetBitmapSize(source);
    const UniqueDC device(CreateCompatibleDC(dc));
    const std::vector<RGBQUAD> pixels = ReadTrueColorPixels(device.get(), source);
    DibInfo info{MakeDibHeader(size, 32, false)};
    return !pixels.empty() &&
           SetDIBits(device.get(), target, 0, size.height, pixels.data(), info.Get(), DIB_RGB_COLORS) != 0;
}

BSize ResolutionOf(HDC dc, HBITMAP bitmap)
{
    SIZE dimension{};
    GetBitmapDimensionEx(bitmap, &dimension);
    if (dimension.cx >= 1 && dimension.cy >= 1)
        return BSize(dimension.cx, dimension.cy);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    return {dpi, dpi};
}

} // namespace

std::vector<RGBQUAD> ReadTrueColorPixels(HDC dc, HBITMAP bitmap)
{
    const BSize size = BBitmapUtil::GetBitmapSize(bitmap);
    std::vector<RGBQUAD> pixels(static_cast<size_t>(size.width) * size.height);
    DibInfo info{MakeDibHeader(size, 32, false)};
    if (!GetDIBits(dc, bitmap, 0, size.height, pixels.data(), info.Get(), DIB_RGB_COLORS))
        return {};
    return pixels;
}

HBITMAP CreateSection(HDC dc, DibInfo info, BYTE** bits)
{
    void* rows = nullptr;
    const HBITMAP section = CreateDIBSection(dc, info.Get(), DIB_RGB_COLORS, &rows, nullptr, 0);
    if (bits)
        *bits = static_cast<BYTE*>(rows);
    return section;
}

BSize BBitmapUtil::GetBitmapSize(HBITMAP bitmap)
{
    const BITMAP description = Describe(bitmap);
    return BSize(description.bmWidth, description.bmHeight);
}

int BBitmapUtil::GetBPP(HBITMAP bitmap)
{
    return Describe(bitmap).bmBitsPixel;
}

int BBitmapUtil::GetStride(int bitsPerPixel, int width)
{
    switch (bitsPerPixel)
    {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return static_cast<int>(DibStride(bitsPerPixel, width));
    case 15:
        return GetStride(16, width);
    default:
        return width;
    }
}

HBITMAP BBitmapUtil::Create32DIB(HDC dc, const BSize& size, const BSize& dpi, BYTE** bits, bool topDown)
{
    return CreateTrueColorSection(dc, 32, size, dpi, bits, topDown);
}

HBITMAP BBitmapUtil::Create24DIB(HDC dc, const BSize& size, const BSize& dpi, BYTE** bits, bool topDown)
{
    return CreateTrueColorSection(dc, 24, size, dpi, bits, topDown);
}

HBITMAP BBitmapUtil::CloneBitmap(HDC dc, HBITMAP bitmap)
{
    const BITMAP source = Describe(bitmap);
    if (source.bmWidth == 0)
        return nullptr;
    UniqueBitmap copy(CreateBitmap(source.bmWidth, source.bmHeight, source.bmPlanes, source.bmBitsPixel, nullptr));
    return copy && CopyPixels(dc, bitmap, copy.get()) ? copy.release() : nullptr;
}

HBITMAP BBitmapUtil::Clone32DIB(HDC dc, HBITMAP bitmap, bool topDown)
{
    const BITMAP source = Describe(bitmap);
    const BSize dpi = ResolutionOf(dc, bitmap);
    BYTE* bits = nullptr;
    UniqueBitmap copy(Create32DIB(dc, GetBitmapSize(bitmap), dpi, &bits, topDown));
    if (!copy)
        return nullptr;

    if (source.bmBitsPixel == 32 && source.bmBits)
    {
        GdiFlush();
        std::memcpy(bits, source.bmBits, static_cast<size_t>(source.bmWidthBytes) * source.bmHeight);
    }
    else if (!CopyPixels(dc, bitmap, copy.get()))
    {
        return nullptr;
    }
    SetBitmapDimensionEx(copy.get(), dpi.width, dpi.height, nullptr);
    return copy.release();
}

void BBitmapUtil::DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y)
{
    const BSize size = GetBitmapSize(bitmap);
    BitBlt(dc, x, y, size.width, size.height, BitmapDC(dc, bitmap), 0, 0, SRCCOPY);
}

void BBitmapUtil::DrawBitmap(HDC dc, HBITMAP bitmap, const BRect& destination, const BRect& source)
{
    StretchBlt(dc, destination.x, destination.y, destination.width, destination.height, BitmapDC(dc, bitmap), source.x,
               source.y, source.width, source.height, SRCCOPY);
}

void BBitmapUtil::PatBltExt(HDC dc, const BRect& area, HBITMAP tile)
{
    const BSize size = GetBitmapSize(tile);
    if (size.width == 0 || size.height == 0)
        return;

    POINT origin{};
    GetBrushOrgEx(dc, &origin);
    const int left = area.x - std::abs(area.x - origin.x) % size.width;
    const int top = area.y - std::abs(area.y - origin.y) % size.height;
    const BitmapDC source(dc, tile);
    for (int y = top; y < area.Bottom(); y += size.height)
    {
        for (int x = left; x < area.Right(); x += size.width)
            BitBlt(dc, x, y, size.width, size.height, source, 0, 0, SRCCOPY);
    }
}

void BBitmapUtil::TransparentBlt(HDC dc, HBITMAP bitmap, COLORREF transparent, int x, int y)
{
    const auto [width, height] = GetBitmapSize(bitmap);
    ::TransparentBlt(dc, x, y, width, height, BitmapDC(dc, bitmap), 0, 0, width, height, transparent);
}

void BBitmapUtil::Split(HBITMAP bitmap, std::vector<HBITMAP>& strips, int stripWidth)
{
    if (stripWidth < 1)
        return;

    const BSize size = GetBitmapSize(bitmap);
    for (int x = 0; x < size.width; x += stripWidth)
    {
        strips.push_back(Create24DIB(nullptr, {stripWidth, size.height}, {}, nullptr, false));
        Blit(nullptr, bitmap, x, strips.back());
    }
}

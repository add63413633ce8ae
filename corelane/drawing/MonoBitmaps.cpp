// The one-bit bitmaps of BBitmapUtil.

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/drawing/DibLayout.h"

#include <algorithm>
#include <memory>

namespace
{

constexpr int kWhiteThreshold = 205;

size_t PackedRowBytes(int width)
{
    return (static_cast<size_t>(width) + 7) / 8;
}

BYTE BitMask(size_t x)
{
    return static_cast<BYTE>(0x80 >> x % 8);
}

bool IsBitSet(const BYTE* rows, size_t stride, size_t x, size_t y)
{
    return (rows[y * stride + x / 8] & BitMask(x)) != 0;
}

/// Sets those bits of the zeroed `rows` for which `isSet(x, y)` holds.
template <typename Predicate>
void SetBits(BYTE* rows, size_t stride, const BSize& size, Predicate isSet)
{
    for (size_t y = 0; y < static_cast<size_t>(size.height); ++y)
    {
        for (size_t x = 0; x < static_cast<size_t>(size.width); ++x)
        {
            if (isSet(x, y))
                rows[y * stride + x / 8] |= BitMask(x);
        }
    }
}

bool IsEmpty(const BSize& size)
{
    return size.width < 1 || size.height < 1;
}

/// `isWhite(x, y)` counts rows in the order in which they are stored.
template <typename Predicate>
HBITMAP CreateMonoSection(HDC dc, const BSize& size, bool bottomUp, Predicate isWhite)
{
    if (IsEmpty(size))
        return nullptr;
    BYTE* rows = nullptr;
    const HBITMAP section = CreateSection(dc, {MakeDibHeader(size, 1, !bottomUp)}, &rows);
    if (section)
        SetBits(rows, DibStride(1, size.width), size, isWhite);
    return section;
}

int Brightness(const RGBQUAD& pixel)
{
    return static_cast<int>(0.7 * pixel.rgbBlue + 0.2 * pixel.rgbGreen + 0.1 * pixel.rgbRed);
}

} // namespace

BYTE* BBitmapUtil::GetMonoRectPattern(HDC dc, HBITMAP bitmap, BSize& size, const BRect& band, bool bottomUp)
{
    if (size.width == 0 || size.height == 0)
        size = GetBitmapSize(bitmap);
    const BSize wanted{size.width, band == BRect{} ? size.height : std::min(size.height, band.height)};
    if (IsEmpty(wanted))
        return nullptr;

    const size_t stride = DibStride(1, wanted.width);
    std::vector<BYTE> rows(stride * wanted.height);
    DibInfo info{MakeDibHeader(size, 1, !bottomUp)};
    if (!GetDIBits(dc, bitmap, band.y, wanted.height, rows.data(), info.Get(), DIB_RGB_COLORS))
        return nullptr;

    auto pattern = std::make_unique<BYTE[]>(static_cast<size_t>(wanted.width) * wanted.height);
    BYTE* pixel = pattern.get();
    for (int y = 0; y < wanted.height; ++y)
    {
        for (int x = 0; x < wanted.width; ++x)
            *pixel++ = IsBitSet(rows.data(), stride, x, y);
    }
    return pattern.release();
}

HBITMAP BBitmapUtil::CreateMonoBitmap(HDC dc, const BYTE* pattern, const BSize& size, bool bottomUp)
{
    return CreateMonoSection(dc, size, bottomUp, [&](size_t x, size_t y) { return pattern[y * size.width + x] == 0; });
}

HBITMAP BBitmapUtil::CreateMonoBitmap2(HDC dc, const BYTE* bits, const BSize& size, bool bottomUp)
{
    const size_t stride = PackedRowBytes(size.width);
    return CreateMonoSection(dc, size, bottomUp, [&](size_t x, size_t y) { return IsBitSet(bits, stride, x, y); });
}

HBITMAP BBitmapUtil::CreateMonoDDB(const BYTE* bits, const BSize& size, bool invert)
{
    if (IsEmpty(size))
        return nullptr;

    const size_t packedStride = PackedRowBytes(size.width);
    const size_t wordStride = packedStride + packedStride % 2;
    std::vector<BYTE> rows(wordStride * size.height);
    SetBits(rows.data(), wordStride, size,
            [&](size_t x, size_t y) { return IsBitSet(bits, packedStride, x, y) != invert; });
    return CreateBitmap(size.width, size.height, 1, 1, rows.data());
}

HBITMAP BBitmapUtil::CreateBlankMono(HDC dc, const BSize& size, COLORREF color1, COLORREF color0, bool topDown)
{
    return CreateSection(dc, {MakeDibHeader(size, 1, topDown), {ToRgbQuad(color0), ToRgbQuad(color1)}}, nullptr);
}

HBITMAP BBitmapUtil::MonoBitmap(HDC dc, HBITMAP bitmap)
{
    if (GetBPP(bitmap) == 1)
        return CloneBitmap(dc, bitmap);

    const BSize size = GetBitmapSize(bitmap);
    const std::vector<RGBQUAD> pixels = ReadTrueColorPixels(dc, bitmap);
    if (pixels.empty())
        return nullptr;
    return CreateMonoSection(
        dc, size, true, [&](size_t x, size_t y) { return Brightness(pixels[y * size.width + x]) >= kWhiteThreshold; });
}

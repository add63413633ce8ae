#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "tests/support/GeometryPrinters.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

/// A memory device context over a 32-bit DIB section: draw on Dc(), then look at the pixels. Row 0 is the top row.
class Canvas
{
public:
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    /// One text a row: '.' for the background, '#' for black, '+' for any other colour.
    using Picture = std::vector<std::string>;

    Canvas(int width, int height, COLORREF background = kWhite)
        : m_size{width, height}, m_background(background), m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_bitmap)
        {
            DeleteDC(m_dc);
            throw std::runtime_error("cannot create a canvas");
        }
        m_pixels = {static_cast<RGBQUAD*>(bits), static_cast<size_t>(width) * height};
        SelectObject(m_dc, m_bitmap);
        Clear();
    }

    ~Canvas()
    {
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_size.width; }
    int Height() const { return m_size.height; }

    void Clear()
    {
        GdiFlush();
        const auto channel = [this](int shift) { return static_cast<BYTE>(m_background >> shift); };
        std::ranges::fill(m_pixels, RGBQUAD{channel(16), channel(8), channel(0), 0});
    }

    /// CLR_INVALID outside the canvas.
    COLORREF Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width() || y >= Height())
            return CLR_INVALID;
        GdiFlush();
        const RGBQUAD pixel = m_pixels[y * Width() + x];
        return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    }

    /// Every pixel, row after row, for comparing two canvases.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }

    /// Ink is whatever differs from the background.
    bool HasInk(int x, int y) const { return Pixel(x, y) != m_background && Pixel(x, y) != CLR_INVALID; }

    std::vector<BPoint> Ink() const
    {
        std::vector<BPoint> ink;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (HasInk(x, y))
                    ink.push_back({x, y});
        return ink;
    }

    /// A digest of every pixel, for comparing many canvases with what they showed before.
    std::uint64_t Digest() const
    {
        GdiFlush();
        std::uint64_t digest = 14695981039346656037u;
        for (const RGBQUAD& pixel : m_pixels)
            for (const BYTE channel : {pixel.rgbBlue, pixel.rgbGreen, pixel.rgbRed})
                digest = (digest ^ channel) * 1099511628211u;
        return digest;
    }

    int InkCount() const { return static_cast<int>(Ink().size()); }

    /// The smallest rectangle of whole pixels that holds all ink; all zero on a blank canvas.
    BRect InkBounds() const
    {
        const std::vector<BPoint> ink = Ink();
        if (ink.empty())
            return {};
        const auto [left, right] = std::ranges::minmax(ink, {}, &BPoint::x);
        return {left.x, ink.front().y, right.x - left.x + 1, ink.back().y - ink.front().y + 1};
    }

    Picture ToPicture() const { return ToPicture({0, 0, Width(), Height()}); }

    Picture ToPicture(const BRect& area) const
    {
        Picture rows(area.height, std::string(area.width, '.'));
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                if (HasInk(area.x + x, area.y + y))
                    rows[y][x] = Pixel(area.x + x, area.y + y) == kBlack ? '#' : '+';
        return rows;
    }

private:
    BSize m_size;
    COLORREF m_background;
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    std::span<RGBQUAD> m_pixels;
};

/// How many GDI objects this process holds; compare it before and after to find a leak. Wine's GetGuiResources always
/// answers 0, so this asks about every entry of the handle table instead, which GDI allows by its bare index.
inline int CountGdiObjects()
{
    int count = 0;
    for (std::uintptr_t index = 1; index <= 0xFFFF; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

#include "corelane/drawing/GdiDrawing.h"

#include "corelane/drawing/GdiPoints.h"
#include "corelane/system/Handles.h"

namespace
{

constexpr DWORD kPatternAndDestination = 0xA000C9;

template <typename T>
void DrawLines(HDC dc, const BBasicPointArray<T>& points)
{
    const std::vector<POINT> pixels = ToGdiPoints(points);
    if (pixels.empty())
        return;
    MoveToEx(dc, pixels.front().x, pixels.front().y, nullptr);
    for (size_t i = 1; i < pixels.size(); ++i)
        LineTo(dc, pixels[i].x, pixels[i].y);
}

template <typename T>
void DrawPolygon(HDC dc, const BBasicPointArray<T>& points)
{
    if (points.size() >= 2)
        Polygon(dc, ToGdiPoints(points).data(), static_cast<int>(points.size()));
}

void DrawRoundedOutline(HDC dc, const BRect& rect, const BSize& corner)
{
    const int left = rect.x;
    const int top = rect.y;
    const int right = rect.Right();
    const int bottom = rect.Bottom();
    const auto [rx, ry] = corner;

    const int direction = SetArcDirection(dc, AD_CLOCKWISE);
    MoveToEx(dc, left, top + ry, nullptr);
    ArcTo(dc, left, top, left + 2 * rx, top + 2 * ry, left, top + ry, left + rx, top);
    LineTo(dc, right - rx, top);
    ArcTo(dc, right - 2 * rx, top, right, top + 2 * ry, right - rx, top, right, top + ry);
    LineTo(dc, right, bottom - ry);
    ArcTo(dc, right - 2 * rx, bottom - 2 * ry, right, bottom, right, bottom - ry, right - rx, bottom);
    LineTo(dc, left + rx, bottom);
    ArcTo(dc, left, bottom - 2 * ry, left + 2 * rx, bottom, left + rx, bottom, left, bottom - ry);
    LineTo(dc, left, top + ry);
    SetArcDirection(dc, direction);
    MoveToEx(dc, left, top, nullptr);
}

HBRUSH HatchBrush()
{
    static const UniqueBrush brush = [] {
        const WORD rows[] = {0x70, 0xE0, 0xD0, 0xB0};
        const UniqueBitmap pattern(CreateBitmap(4, 4, 1, 1, rows));
        return UniqueBrush(CreatePatternBrush(pattern.get()));
    }();
    return brush.get();
}

} // namespace

void BxDrawLine(HDC dc, const BPoint& from, const BPoint& to)
{
    DrawLines<int>(dc, {from, to});
}

void BxDrawLine(HDC dc, const BPointF& from, const BPointF& to)
{
    DrawLines<float>(dc, {from, to});
}

void BxDrawLine(HDC dc, const BPointD& from, const BPointD& to)
{
    DrawLines<double>(dc, {from, to});
}

void BxDrawLines(HDC dc, const BPointFArray& points)
{
    DrawLines(dc, points);
}

void BxDrawLines(HDC dc, const BPointDArray& points)
{
    DrawLines(dc, points);
}

void BxPolygon(HDC dc, const BPointFArray& points)
{
    DrawPolygon(dc, points);
}

void BxPolygon(HDC dc, const BPointDArray& points)
{
    DrawPolygon(dc, points);
}

void BxDrawRect(HDC dc, const BRect& rect, COLORREF color, int penWidth)
{
    const UniquePen pen(CreatePen(PS_SOLID, penWidth, color));
    const ScopedSelect selection(dc, pen.get());
    BxDrawRect(dc, rect);
}

void BxDrawRect(HDC dc, const BRectF& rect, COLORREF color, int penWidth)
{
    const int left = RoundToInt(rect.x);
    const int top = RoundToInt(rect.y);
    BxDrawRect(dc, BRect{left, top, RoundToInt(rect.Right()) - left, RoundToInt(rect.Bottom()) - top}, color, penWidth);
}

void BxDrawRect(HDC dc, const BRect& rect)
{
    const ScopedSelect selection(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, rect.x, rect.y, rect.Right() + 1, rect.Bottom() + 1);
}

void BxFillRect(HDC dc, const BRect& rect, COLORREF color)
{
    const UniqueBrush brush(CreateSolidBrush(color));
    const RECT area{rect.x, rect.y, rect.Right(), rect.Bottom()};
    FillRect(dc, &area, brush.get());
}

void BxDrawRectWithLines(HDC dc, const BRect& rect, const BSize& corner)
{
    if (corner.width > 0 && corner.height > 0)
    {
        DrawRoundedOutline(dc, rect, corner);
        return;
    }
    const BPoint start{rect.x, rect.y};
    DrawLines<int>(dc, {start, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}, start});
}

void BxHatchRect(HDC dc, const BRect& rect, int bandWidth, COLORREF color)
{
    const ScopedSelect selection(dc, HatchBrush());
    const COLORREF textColor = SetTextColor(dc, color);
    const COLORREF backColor = SetBkColor(dc, RGB(255, 255, 255));
    const int backMode = SetBkMode(dc, TRANSPARENT);

    const int top = rect.y - bandWidth;
    const int sideHeight = rect.height + 2 * bandWidth;
    PatBlt(dc, rect.x, top, rect.width, bandWidth, kPatternAndDestination);
    PatBlt(dc, rect.Right(), top, bandWidth, sideHeight, kPatternAndDestination);
    PatBlt(dc, rect.x, rect.Bottom(), rect.width, bandWidth, kPatternAndDestination);
    PatBlt(dc, rect.x - bandWidth, top, bandWidth, sideHeight, kPatternAndDestination);

    SetBkMode(dc, backMode);
    SetBkColor(dc, backColor);
    SetTextColor(dc, textColor);
}

bool BxGdiPlusEnabled()
{
    static const bool enabled = [] {
        const HMODULE library = LoadLibraryW(L"gdiplus.dll");
        if (library)
            FreeLibrary(library);
        return library != nullptr;
    }();
    return enabled;
}

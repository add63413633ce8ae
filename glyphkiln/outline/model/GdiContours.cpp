// The member of BOlContours that imports a glyph from an installed Windows font.

#include "corelane/drawing/BFontUtil.h"
#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/ContourBuilder.h"
#include "glyphkiln/support/ByteReader.h"

namespace
{

constexpr double kTargetEm = 1000;
constexpr double kPointsPerInch = 72;
constexpr double kAnyPointSize = 10;
constexpr double kFixedOne = 65536;
constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

/// 0 for a font without outlines.
int GetDesignEm(HDC dc, const wchar_t* faceName)
{
    const UniqueFont font(BFontUtil::CreateFontW(faceName, kAnyPointSize, dc));
    return BFontUtil::GetFontEmHeight(font.get(), dc);
}

/// The character of the selected font as polygon records of lines and cubic curves; empty when it has no outline.
Bytes GetPolygons(HDC dc, unsigned character, GLYPHMETRICS& metrics)
{
    const DWORD size = GetGlyphOutlineW(dc, character, GGO_BEZIER, &metrics, 0, nullptr, &kIdentity);
    if (static_cast<LONG>(size) <= 0)
        return {};

    Bytes polygons(size);
    if (GetGlyphOutlineW(dc, character, GGO_BEZIER, &metrics, size, polygons.data(), &kIdentity) == GDI_ERROR)
        return {};
    return polygons;
}

/// Reads a `POINTFX`.
BPoint ReadPoint(ByteReader& in, double scale)
{
    const int x = TruncateToInt(in.S32LE() / kFixedOne * scale);
    const int y = TruncateToInt(in.S32LE() / kFixedOne * scale);
    return {x, y};
}

/// Reads a `TTPOLYCURVE`.
void ReadCurveRecord(ByteReader& in, double scale, ContourBuilder& builder)
{
    const int type = in.U16LE();
    const int count = in.U16LE();
    std::vector<BPoint> points;
    while (std::ssize(points) < count && in.Remaining() >= sizeof(POINTFX))
        points.push_back(ReadPoint(in, scale));

    if (type == TT_PRIM_LINE)
    {
        for (const BPoint& point : points)
            builder.AddNode(point);
    }
    else if (type == TT_PRIM_CSPLINE)
    {
        for (std::size_t i = 0; i + 2 < points.size(); i += 3)
            builder.AddCurve(points[i], points[i + 1], points[i + 2]);
    }
}

/// Reads each `TTPOLYGONHEADER` with the curve records that follow it.
void ReadPolygons(ByteSpan polygons, double scale, BOlContours& contours)
{
    ContourBuilder builder(contours);
    for (ByteReader in(polygons); !in.AtEnd();)
    {
        const std::uint32_t size = in.U32LE();
        if (size < sizeof(TTPOLYGONHEADER))
            return;

        ByteReader polygon(in.Take(size - sizeof(TTPOLYGONHEADER::cb)));
        polygon.Skip(sizeof(TTPOLYGONHEADER::dwType));
        builder.AddNode(ReadPoint(polygon, scale));
        while (!polygon.AtEnd())
            ReadCurveRecord(polygon, scale, builder);
        builder.Close();
    }
}

} // namespace

int BOlContours::FromWinChar(HDC dc, const wchar_t* faceName, unsigned character)
{
    Clear();
    const int em = GetDesignEm(dc, faceName);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (em <= 0 || dpi <= 0)
        return 0;

    // At one point for each design unit, fitting the glyph to the device's pixels costs it no detail.
    const UniqueFont font(BFontUtil::CreateFontW(faceName, em, dc));
    const ScopedSelect selection(dc, font.get());
    GLYPHMETRICS metrics{};
    const Bytes polygons = GetPolygons(dc, character, metrics);
    if (polygons.empty())
        return 0;

    const double scale = kTargetEm / em * kPointsPerInch / dpi;
    ReadPolygons(polygons, scale, *this);
    return TruncateToInt(metrics.gmCellIncX * scale);
}

/*
 * Opens a font file as a drawing and gives its glyph contours and cell size. Loading drops the
 * current face first, so a failed open leaves none. The last valid size stays in m_pointSize,
 * which the cell measurement reads.
 */
#include "glyphkiln/outline/drawings/BTTFDrawing.h"

#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/outline/drawings/FaceSetup.h"
#include "glyphkiln/outline/engine/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

bool BTTFDrawing::LoadFile(const wchar_t* path, int face, double pointSize, int dpi)
{
    _Unload();
    if (IsSize(pointSize))
        m_pointSize = pointSize;
    const FT_Face opened = OpenFontFace(path, face, m_lastError);
    if (!opened)
    {
        WarningBox(nullptr, L"%s", GetLastError());
        return false;
    }
    // A refused size brings a warning but does not fail the load.
    if (!_AdoptFace(opened, pointSize, dpi))
        WarningBox(nullptr, L"Norvale text engine initialize the font size failed");
    return true;
}

bool BTTFDrawing::LoadData(const char*, const unsigned char*, int, int, double, int)
{
    return false;
}

EOlDrawingType BTTFDrawing::GetType() const
{
    return EOlDrawingType::TrueType;
}

void BTTFDrawing::SetPixelSize(double pixels)
{
    if (!IsSize(pixels))
        return;
    m_pointSize = pixels;
    SetFacePixelSize(GetFace(), pixels);
}

bool BTTFDrawing::GetContours(unsigned code, BOlContours& contours)
{
    constexpr double kPostScriptEm = 1000;

    contours.Clear();
    const FT_Face face = GetFace();
    if (!face)
        return false;
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0)
        contours.FromOutline(&face->glyph->outline);
    // A character that fails to load also ends here, with empty contours and true; only a missing
    // face gives false.
    if (contours.empty())
        return true;

    if (contours.front()->IsClockwise())
        contours.Reverse();
    // An em of 2048 units gives about 0.488, so a coordinate of 1024 becomes 500.
    const auto scale = static_cast<float>(kPostScriptEm / face->units_per_EM);
    contours.Transform({.m11 = scale, .m22 = scale});
    return true;
}

BSizeD BTTFDrawing::GetBoxPxSize(double& baseline) const
{
    return MeasureCell(GetFace(), m_pointSize, QueryScreenDpi(), _Rotation(), baseline);
}

/*
 * Turns point and pixel sizes into what the engine takes, and works out glyph cells in pixels.
 * Sizes are checked before the engine is called, and a resolution below 1 is replaced by the
 * cached screen value. Cell measuring only computes and leaves the face's own size alone.
 */
#include "glyphkiln/outline/drawings/FaceSetup.h"

#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/support/ErrorText.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

int DpiOrScreen(int dpi)
{
    return dpi >= 1 ? dpi : GetScreenDpi();
}

} // namespace

int QueryScreenDpi()
{
    return GetDeviceCaps(WindowDC(), LOGPIXELSY);
}

int GetScreenDpi()
{
    static int dpi = 0;
    // A result of 0 or less is not kept, so the next call asks again.
    if (dpi <= 0)
        dpi = QueryScreenDpi();
    return dpi;
}

void EnsureCharmap(FT_Face face)
{
    wchar_t ignored[kErrorTextCapacity];
    if (!face->charmap)
        SelectUnicodeCharmap(face, ignored);
}

bool IsSize(double value)
{
    return std::isfinite(value) && value > 0;
}

bool SetFacePointSize(FT_Face face, double pointSize, int dpi)
{
    constexpr int kStepsPerPoint = 64;
    if (!IsSize(pointSize))
        return false;
    const int resolution = DpiOrScreen(dpi);
    // The engine counts in 64ths of a point: 12.3 points become 787, the fraction cut off.
    return FT_Set_Char_Size(face, 0, TruncateToInt(pointSize * kStepsPerPoint), resolution, resolution) == 0;
}

bool SetFacePixelSize(FT_Face face, double pixels)
{
    if (!IsSize(pixels))
        return false;
    return FT_Set_Pixel_Sizes(face, 0, TruncateToInt(pixels)) == 0;
}

double PixelsPerFontUnit(FT_Face face, double pointSize, int dpi)
{
    // 12 points at 96 dpi make an em of 16 pixels; with 2048 units, each is 0.0078125 pixels.
    return face->units_per_EM == 0 ? 0 : DpiOrScreen(dpi) * pointSize / (face->units_per_EM * kPointsPerInch);
}

BSizeD MeasureCell(FT_Face face, double pointSize, int dpi, ERotation rotation, double& baseline)
{
    baseline = 0;
    if (!face)
        return {};

    const double scale = PixelsPerFontUnit(face, pointSize, dpi);
    const bool descenderLeads = rotation == ERotation::Quarter || rotation == ERotation::Half;
    // Descenders are normally negative, hence the sign: -512 units at that scale put the baseline
    // at 4 pixels.
    baseline = scale * (descenderLeads ? -face->descender : face->ascender);

    const double em = DpiOrScreen(dpi) * pointSize / kPointsPerInch;
    const double line = scale * face->height;
    return IsSideways(rotation) ? BSizeD{line, em} : BSizeD{em, line};
}

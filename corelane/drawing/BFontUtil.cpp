#include "corelane/drawing/BFontUtil.h"

#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"

#include <optional>
#include <vector>

namespace
{

constexpr double kPointsPerInch = 72;
constexpr int kTenthsPerInch = 720;
constexpr int kMinPixelHeight = 2;

/// The caller's device context, or the screen's in place of null.
class MeasuringDC
{
public:
    explicit MeasuringDC(HDC dc) : m_dc(dc ? dc : HDC(m_screen.emplace())) {}

    operator HDC() const { return m_dc; }

    int Dpi() const { return GetDeviceCaps(m_dc, LOGPIXELSY); }

    /// The lfHeight of a font whose em is `pixels` high.
    LONG LogicalHeight(int pixels) const
    {
        POINT ends[] = {{0, 0}, {0, pixels}};
        DPtoLP(m_dc, ends, 2);
        return -std::abs(ends[1].y - ends[0].y);
    }

private:
    std::optional<WindowDC> m_screen;
    HDC m_dc;
};

LOGFONTW PlainFont(const wchar_t* face, LONG height)
{
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfCharSet = DEFAULT_CHARSET;
    if (face)
        lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    return description;
}

/// All zero for a font that has none.
OUTLINETEXTMETRICW OutlineMetrics(HFONT font, HDC dc)
{
    const MeasuringDC device(dc);
    const ScopedSelect selection(device, font);
    // The font's names follow the record, so it takes more room than its type.
    const UINT size = GetOutlineTextMetricsW(device, 0, nullptr);
    std::vector<OUTLINETEXTMETRICW> block(size / sizeof(OUTLINETEXTMETRICW) + 1);
    if (size == 0 || !GetOutlineTextMetricsW(device, size, block.data()))
        return {};
    return block.front();
}

} // namespace

void BFontUtil::GetLogFont(HFONT font, LOGFONTW& description)
{
    description = {};
    GetObjectW(font, sizeof description, &description);
}

HFONT BFontUtil::CreateFontW(const wchar_t* face, double points, HDC dc)
{
    const MeasuringDC device(dc);
    const double tenths = RoundToInt(points * 10);
    const int pixels = TruncateToInt(device.Dpi() * tenths / kTenthsPerInch);
    const LOGFONTW description = PlainFont(face, device.LogicalHeight(pixels));
    return CreateFontIndirectW(&description);
}

HFONT BFontUtil::CreateFont2(const wchar_t* face, double points, HDC dc, bool defaultQuality, bool underline, bool bold,
                             bool italic)
{
    const int pixels = TruncateToInt(MeasuringDC(dc).Dpi() * points / kPointsPerInch);
    LOGFONTW description = PlainFont(face, -std::max(pixels, kMinPixelHeight));
    description.lfWeight = bold ? FW_BOLD : FW_DONTCARE;
    description.lfItalic = italic;
    description.lfUnderline = underline;
    description.lfQuality = defaultQuality ? DEFAULT_QUALITY : CLEARTYPE_QUALITY;
    return CreateFontIndirectW(&description);
}

HFONT BFontUtil::CreateFontPx(const wchar_t* face, int pixels, HDC)
{
    const LOGFONTW description = PlainFont(face, -pixels);
    return CreateFontIndirectW(&description);
}

HFONT BFontUtil::CreatePointFontIndirect(const LOGFONTW* description, HDC dc)
{
    if (!description)
        return nullptr;
    const MeasuringDC device(dc);
    LOGFONTW scaled = *description;
    scaled.lfHeight = device.LogicalHeight(MulDiv(device.Dpi(), description->lfHeight, kTenthsPerInch));
    return CreateFontIndirectW(&scaled);
}

double BFontUtil::GetFontSizePt(HFONT font, HDC dc)
{
    LOGFONTW description;
    GetLogFont(font, description);
    const LONG pixels = description.lfHeight != 0 ? description.lfHeight : description.lfWidth;
    return std::abs(pixels) * kPointsPerInch / MeasuringDC(dc).Dpi();
}

int BFontUtil::GetFontHeight(HFONT font)
{
    LOGFONTW description;
    GetLogFont(font, description);
    return std::abs(description.lfHeight);
}

int BFontUtil::GetFontEmHeight(HFONT font, HDC dc)
{
    return static_cast<int>(OutlineMetrics(font, dc).otmEMSquare);
}

void BFontUtil::GetFontEmAscent(int& em, int& ascent, int& descent, HFONT font, HDC dc)
{
    const OUTLINETEXTMETRICW metrics = OutlineMetrics(font, dc);
    em = static_cast<int>(metrics.otmEMSquare);
    ascent = metrics.otmAscent;
    descent = metrics.otmDescent;
}

void BFontUtil::GetUnderlineInfo(double& position, double& size, HFONT font, HDC dc)
{
    const OUTLINETEXTMETRICW metrics = OutlineMetrics(font, dc);
    position = metrics.otmsUnderscorePosition;
    size = metrics.otmsUnderscoreSize;
}

void BFontUtil::GetOverstrikeInfo(double& position, double& size, HFONT font, HDC dc)
{
    const OUTLINETEXTMETRICW metrics = OutlineMetrics(font, dc);
    position = metrics.otmsStrikeoutPosition;
    size = metrics.otmsStrikeoutSize;
}

/*
 * Loads a raster character set, measures a fixed sample text with it, and draws that text twice
 * into one 24-bit bitmap: above from the source font, below from the raster patterns. Both lines
 * advance by the raster set's increments, so each raster character stands directly under its
 * outline counterpart.
 */
#include "Preview.h"

#include "corelane/Corelane.h"
#include "glyphkiln/Glyphkiln.h"

namespace
{
constexpr std::wstring_view kText = L"Invoice 2048: \u00A31,375.90 (d\u00E9j\u00E0 pay\u00E9) \u00B7 Gr\u00FC\u00DFe!";
constexpr int kMargin = 24;
constexpr int kLineHeight = 60;
constexpr int kBaseline = 44;
constexpr int kUpright = 0;
constexpr COLORREF kSourceInk = RGB(30, 70, 140);
constexpr COLORREF kRasterInk = RGB(0, 0, 0);

const TCharPattern& PatternOf(const BBitmapChsLoader& set, wchar_t character)
{
    const TCharPattern* pattern = set.FindCharPattern(BGCGIDHelper::GetGCGID(character, 0).cx_str());
    if (!pattern)
        throw BString::FormatS(L"The character set lacks U+%04X.", character);
    return *pattern;
}

// Looks up each character before a bitmap exists, so one that the set lacks throws before anything
// is drawn.
int TextWidth(const BBitmapChsLoader& set)
{
    int width = 0;
    for (const wchar_t character : kText)
        width += PatternOf(set, character).metrics[kUpright].increment;
    return width;
}

void DrawLines(HDC dc, const std::filesystem::path& font, const BBitmapChsLoader& set)
{
    const TBitmapFocaInfo& info = set.GetFocaInfo();
    // The size is held in tenths: 105 becomes 10.5, which an integer division would cut to 10.
    BFontDrawing source(font.c_str(), 0, info.nominalVerticalSize / 10.0, GetPelsPerInch(info));
    source.SetColor(kSourceInk);
    BRasterDrawing raster(&info, dc, kRasterInk);

    int x = kMargin;
    for (const wchar_t character : kText)
    {
        // Both drawings centre a character in a box, so the box is made to fit the ink.
        const TCharPattern& pattern = PatternOf(set, character);
        const TCharMetrics& metrics = pattern.metrics[kUpright];
        // The box starts at the ink, `aSpace` from the pen position, and not at the pen itself.
        // Its top is 24 + 60 = 84, one line height below the first line's 24.
        const BRect box{x + metrics.aSpace, kMargin + kLineHeight, pattern.width, kLineHeight};
        source.CharOutHCenter(dc, box.x, box.width, kMargin + kBaseline, character, nullptr);
        raster.DrawHChar(&pattern, 1.0, kUpright, box, kBaseline);
        x += metrics.increment;
    }
}
} // namespace

void WritePreview(const std::filesystem::path& font, const std::filesystem::path& charSet,
                  const std::filesystem::path& picture)
{
    BBitmapChsLoader set(charSet.c_str());
    if (wchar_t error[kLoadErrorCapacity]; !set.Load(error))
        throw BString(error);

    const BSize size{TextWidth(set) + 2 * kMargin, 2 * kLineHeight + 2 * kMargin};
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const UniqueBitmap bitmap(BBitmapUtil::Create24DIB(dc.get(), size, {96, 96}, nullptr, false));
    {
        // The scope ends the selection before the save, since GDI does not let a bitmap's bits be
        // fetched by GetDIBits while it is selected into a device context.
        const ScopedSelect selected(dc.get(), bitmap.get());
        PatBlt(dc.get(), 0, 0, size.width, size.height, WHITENESS);
        DrawLines(dc.get(), font, set);
    }

    BBitmapUtil::SaveBitmap(dc.get(), bitmap.get(), picture.c_str());
}

/*
 * Prepares the font-wide values for writing: it cleans the texts, hands the scale, angle and box
 * to the core, and supplies a date. `PrepareCore` reads `unitsPerEm`, `italicAngle` and `bbox`, so
 * they must be filled in first.
 */
#include "glyphkiln/postscript/core/TPSFontInfo.h"

#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "glyphkiln/support/FontError.h"

#include <windows.h>

#include <cmath>

namespace
{
constexpr double kOutputUnitsPerEm = 1000.0;
constexpr double kMaxItalicAngle = 45.0;
constexpr std::size_t kMaxDateLength = 4095;
} // namespace

void MakePSTexts(TPSFontInfo& info)
{
    for (std::string* text : {&info.notice, &info.familyName, &info.weight, &info.fullName, &info.version})
        MakePSNameKeepSpace(*text);
    MakePSName(info.fontName);
    MakePSComment(info.creationDate);
    DropUnsoundHints(info.privateHints);
}

void PrepareCore(OutlineCore& core, const TPSFontInfo& info)
{
    if (info.unitsPerEm == 0)
        throw FontError(L"The font has no scalable outlines.");

    core.outputScale = kOutputUnitsPerEm / info.unitsPerEm;
    core.optAutoHint = false;
    // An angle beyond 45 degrees either way, or one that is not a number, becomes 0, which makes
    // `FindBlueZones` estimate the slant from the glyphs' lines.
    core.fontItalicAngle = std::abs(info.italicAngle) <= kMaxItalicAngle ? info.italicAngle : 0;
    for (std::size_t i = 0; i < info.bbox.size(); ++i)
        core.fontBBox[i] = ScaleRounded(core, info.bbox[i]);
}

std::string GetCurrentDateText()
{
    static constexpr std::array kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now;
    GetSystemTime(&now);

    std::string text;
    // `wDayOfWeek` counts from 0 for Sunday but `wMonth` from 1, hence the one subtraction. Day 5
    // is written as 05.
    AppendText(text, kDays[now.wDayOfWeek], " ", kMonths[now.wMonth - 1], now.wDay < 10 ? " 0" : " ", now.wDay, " ",
               now.wYear);
    return text;
}

std::string GetCreationDateText(const TPSFontInfo& info)
{
    return info.creationDate.empty() ? GetCurrentDateText() : info.creationDate.substr(0, kMaxDateLength);
}

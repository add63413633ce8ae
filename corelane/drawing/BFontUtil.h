#pragma once

#include "corelane/Export.h"

#include <windows.h>

/// Creates and measures GDI fonts. A font returned is the caller's; a null `dc` stands for the screen.
class CORELANE_API BFontUtil
{
public:
    /// All zero when `font` is none.
    static void GetLogFont(HFONT font, LOGFONTW& description);

    /// The height is cut down to whole pixels and given in the logical units of `dc`.
    static HFONT CreateFontW(const wchar_t* face, double points, HDC dc);

    /// The height is cut down to whole pixels, at least 2, whatever the mapping mode. Without `defaultQuality` the
    /// font asks for ClearType.
    static HFONT CreateFont2(const wchar_t* face, double points, HDC dc, bool defaultQuality, bool underline, bool bold,
                             bool italic);

    static HFONT CreateFontPx(const wchar_t* face, int pixels, HDC dc);

    /// `description` has its lfHeight in tenths of a point; that is rounded to pixels, then given in logical units.
    static HFONT CreatePointFontIndirect(const LOGFONTW* description, HDC dc);

    static double GetFontSizePt(HFONT font, HDC dc);

    /// The height that the font was created with, without its sign; 0 for null.
    static int GetFontHeight(HFONT font);

    // These four read the outline metrics, and give zeros for a font that has none. The em is in design units, all
    // else in the logical units of `dc`.
    static int GetFontEmHeight(HFONT font, HDC dc);
    static void GetFontEmAscent(int& em, int& ascent, int& descent, HFONT font, HDC dc);
    static void GetUnderlineInfo(double& position, double& size, HFONT font, HDC dc);
    static void GetOverstrikeInfo(double& position, double& size, HFONT font, HDC dc);
};

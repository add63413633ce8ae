#pragma once

// Modal boxes, captioned with the application's title. A null owner means `BxGetTopMainWnd`. The text is formatted
// once, as by `BString::Format`, so pass a ready message as L"%s". In console mode the three notices print a line of
// ANSI text instead, and the two questions answer themselves.

#include "corelane/Export.h"

#include <windows.h>

CORELANE_API void ErrMsg(HWND owner, const wchar_t* format, ...);
CORELANE_API void ErrMsg(HWND owner, const char* format, ...);

/// Shows nothing for an empty format.
CORELANE_API void WarningBox(HWND owner, const wchar_t* format, ...);
CORELANE_API void WarningBox(HWND owner, const char* format, ...);

CORELANE_API void InfoBox(HWND owner, const wchar_t* format, ...);
CORELANE_API void InfoBox(HWND owner, const char* format, ...);

/// True for Yes, and in console mode.
CORELANE_API bool ConfirmBox(HWND owner, const wchar_t* format, ...);
/// IDYES, IDNO or IDCANCEL; 0 in console mode.
CORELANE_API int ConfirmBox2(HWND owner, const wchar_t* format, ...);

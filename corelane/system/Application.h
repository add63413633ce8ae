#pragma once

// Who the host is. The settings are process-wide and unlocked: set them before other threads use the library.

#include "corelane/Export.h"

#include <windows.h>

/// Sets the owner and the caption of every message box. The title is cut to 255 units; null counts as empty.
CORELANE_API void SetAppTitle(HWND mainWnd, const wchar_t* title);
CORELANE_API const wchar_t* GetAppTitle();

CORELANE_API void BxSetMainWnd(HWND mainWnd);
CORELANE_API HWND BxGetMainWnd();
/// The topmost child of the main window, or that window itself when it has none; null without a main window.
CORELANE_API HWND BxGetTopMainWnd();

/// The name of the log file; null until it is set.
CORELANE_API void SetAppName(const wchar_t* name);
CORELANE_API const wchar_t* GetAppName();

/// In console mode, messages go to standard output and no box ever waits for a user.
CORELANE_API void BxSetAppConsole(bool console);
CORELANE_API bool BxIsAppConsole();

#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <windows.h>

/// Whether the keyboard focus is on the window or on one of its descendants.
CORELANE_API bool BxContainsFocus(HWND window);

/// The key's name as a menu shows it; empty for a key that has none.
CORELANE_API BString BxKeyString(unsigned int virtualKey);

/// The modifiers and the key, as in "Ctrl+SHIFT+F5". The key is always taken for a virtual key.
CORELANE_API BString BxKeyString(const ACCEL& accelerator);

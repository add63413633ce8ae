#pragma once

#include "viewbrace/Export.h"

/// In place of a number of lines: the user wants a page for each notch of the wheel.
constexpr int kWheelScrollsPages = -1;

/// How many lines a notch of the wheel scrolls. The setting is read once for the process.
VIEWBRACE_API int QueryWheelScrollLines();

#pragma once

// Inside Viewbrace only.

#include <vector>
#include <windows.h>

/// Where classes and resources are looked for: the program, then the extension modules in the order of their start.
std::vector<HMODULE> SearchedModules();

/// The module whose image holds a static object.
HMODULE ModuleHolding(const void* object);

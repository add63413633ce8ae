#pragma once

#include "corelane/Export.h"

/// Loads a DLL by the system's default search; null on failure.
CORELANE_API void* BxLoadLib(const wchar_t* path);

/// An exported function; null when there is none of that name.
CORELANE_API void* BxGetFuncAddr(void* module, const char* name);

CORELANE_API void BxFreeLib(void* module);

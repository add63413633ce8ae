#pragma once

#include "corelane/Export.h"

#include <windows.h>

/// A movable copy of a block of global memory, which the caller frees; null for null and on failure.
CORELANE_API HGLOBAL BxCloneGlobalHandle(HGLOBAL block);

#pragma once

// The calling thread's last system error. Reading it here leaves it as it was.

#include "corelane/strings/BString.h"

CORELANE_API int BxGetLastErrNo();

/// The system's text for the error, without its line end; null when there is none.
CORELANE_API BString BxGetLastError();

/// Sets `out` to "errno: 0x00000002, error: <text>" and returns its text. A code below 1 means the last error.
CORELANE_API const wchar_t* BxGetLastErrInfo(BString& out, int code = 0);

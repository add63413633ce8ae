#pragma once

// Starting, finding and ending programs. None of these shows a message.

#include "corelane/Export.h"

#include <windows.h>

CORELANE_API unsigned long BxGetProcessID();

/// True for a 32-bit process on 64-bit Windows.
CORELANE_API bool BxIsWow64();

/// Starts a program without a console window, or when `detached` without any console. `program` and `commandLine` are
/// those of `CreateProcess`, so either may be null. Returns the process id; -1 on failure.
CORELANE_API int BxCreateProcess(const wchar_t* program, const wchar_t* commandLine, bool detached = false);

/// Returns at once when there is no such process, or when it cannot be watched.
CORELANE_API void BxWaitProcessExit(int processId);

/// Terminates the process with the exit code 0xFFFFFFFF; false when it cannot be opened for that. Id 0 is ignored.
CORELANE_API bool BxKillProcess(int processId);

/// Opens a file as a double click would. Returns the id of the new process; 0 on failure or when none was started.
CORELANE_API int BxOpenShellFile(const wchar_t* file, int showCommand = SW_SHOWNORMAL, HWND owner = nullptr,
                                 const wchar_t* directory = nullptr);

/// True when this is the first instance of a program, which then keeps `*mutex` open for as long as it runs. Otherwise
/// the top-level window called `windowTitle` (may be null) is brought forward. The caller closes `*mutex` either way.
CORELANE_API bool MutexRun(const wchar_t* mutexName, const wchar_t* windowTitle, HANDLE* mutex);

/// Looks for a file as it is named, then beside the executable, in the system directory and along PATH. The name needs
/// its extension and may hold wildcards. `out` needs room for the whole path. Returns it; null, with `out` empty, when
/// nothing is found.
CORELANE_API wchar_t* BxGetProgramPath(const wchar_t* program, wchar_t* out);

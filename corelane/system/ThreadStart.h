#pragma once

// Internal: how the library starts threads, and how it ends threads and processes by force.

#include <process.h>
#include <windows.h>

inline constexpr DWORD kForcedExitCode = 0xFFFFFFFF;

/// A thread that may use the C run-time. The caller closes the handle; null on failure.
inline HANDLE StartThread(unsigned(__stdcall* function)(void*), void* argument, unsigned flags = 0)
{
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, function, argument, flags, nullptr));
}

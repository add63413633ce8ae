#pragma once

// For tests with several threads or processes. None of them may count on something happening quickly.

#include "corelane/files/BDirectory.h"
#include "corelane/system/Handles.h"

#include <chrono>
#include <stdexcept>
#include <string>

/// The time-out for what is bound to happen; only a failing test sits it out.
inline constexpr int kPatienceMs = 120'000;

/// The time that a fault is given to show itself. A slow machine can only hide the fault, never invent one.
inline constexpr int kGraceMs = 100;

class Stopwatch
{
public:
    long long Milliseconds() const { return (Clock::now() - m_start) / std::chrono::milliseconds(1); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start = Clock::now();
};

template <typename Condition>
bool Eventually(Condition holds)
{
    for (const Stopwatch watch; !holds(); Sleep(2))
    {
        if (watch.Milliseconds() > kPatienceMs)
            return false;
    }
    return true;
}

/// A name for a system object that no other test and no earlier run has used.
inline std::wstring UniqueName()
{
    static int count = 0;
    return L"CorelaneTest-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(GetTickCount()) + L'-' +
           std::to_wstring(++count);
}

/// A manual-reset event that other processes, services included, can open.
struct NamedEvent
{
    std::wstring name = L"Global\\" + UniqueName();
    UniqueHandle handle{CreateEventW(nullptr, TRUE, FALSE, name.c_str())};

    void Set() const { SetEvent(handle.get()); }
    bool Await(DWORD timeoutMs = kPatienceMs) const { return WaitForSingleObject(handle.get(), timeoutMs) == 0; }
};

inline std::wstring BesideTests(const std::wstring& file)
{
    return std::wstring(BDirectory::GetAppDirectory().View()) + L'\\' + file;
}

inline std::wstring Quoted(const std::wstring& text)
{
    return L'"' + text + L'"';
}

/// The exit code of a process once it has ended. One that takes too long is terminated, and throws.
inline DWORD AwaitExitCode(HANDLE process)
{
    DWORD exitCode = 0;
    if (WaitForSingleObject(process, kPatienceMs) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode))
        return exitCode;
    TerminateProcess(process, 1);
    throw std::runtime_error("The process did not end.");
}

/// Starts tests/programs/Companion.cpp.
inline UniqueHandle StartCompanion(const std::wstring& arguments)
{
    std::wstring line = Quoted(BesideTests(L"Companion.exe")) + L' ' + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("Companion.exe did not start.");
    CloseHandle(started.hThread);
    return UniqueHandle(started.hProcess);
}

inline DWORD RunCompanion(const std::wstring& arguments)
{
    return AwaitExitCode(StartCompanion(arguments).get());
}

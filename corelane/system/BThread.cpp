#include "corelane/system/BThread.h"

#include "corelane/system/Handles.h"
#include "corelane/system/ThreadStart.h"

#include <chrono>

namespace
{
constexpr DWORD kStopPollMs = 100;
} // namespace

BThread::~BThread()
{
    Terminate(kForcedExitCode);
}

bool BThread::Start()
{
    if (!m_stopped)
        return false;

    // The worker may end at once, so it is held back until the object is ready for that.
    const HANDLE thread = StartThread(_Run, this, CREATE_SUSPENDED);
    if (!thread)
        return false;
    m_thread = thread;
    m_stopRequested = false;
    m_stopped = false;
    ResumeThread(thread);
    return true;
}

void BThread::Stop()
{
    m_stopRequested = true;
}

void BThread::WaitStop(int seconds)
{
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);

    Stop();
    while (!m_stopped && steady_clock::now() < deadline)
        Sleep(kStopPollMs);
    Terminate(kForcedExitCode);
}

void BThread::Suspend()
{
    if (const HANDLE thread = m_thread)
        SuspendThread(thread);
}

void BThread::Resume()
{
    if (const HANDLE thread = m_thread)
        ResumeThread(thread);
}

void BThread::Terminate(unsigned long exitCode)
{
    UniqueHandle thread(m_thread.exchange(nullptr));
    if (!thread)
    {
        // A worker that has just taken the handle has yet to write to this object.
        while (!m_stopped)
            Sleep(1);
    }
    else if (GetThreadId(thread.get()) == GetCurrentThreadId())
    {
        thread.reset();
        m_stopped = true;
        TerminateThread(GetCurrentThread(), exitCode);
    }
    else
    {
        // Termination is only a request, and the worker runs on for a moment.
        if (TerminateThread(thread.get(), exitCode))
            WaitForSingleObject(thread.get(), INFINITE);
        m_stopped = true;
    }
}

void BThread::Execute()
{
    if (const HANDLE thread = m_thread.exchange(nullptr))
    {
        CloseHandle(thread);
        m_stopped = true;
    }
}

unsigned __stdcall BThread::_Run(void* object)
{
    static_cast<BThread*>(object)->Execute();
    return 0;
}

int BxCreateThread(unsigned(__stdcall* function)(void*), void* argument)
{
    // Handles keep to 32 bits in a 64-bit process too.
    return HandleToLong(StartThread(function, argument));
}

unsigned long BxGetThreadID()
{
    return GetCurrentThreadId();
}

void BxSleep(unsigned milliseconds)
{
    Sleep(milliseconds);
}

void BxDoEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

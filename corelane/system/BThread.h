#pragma once

#include "corelane/Export.h"

#include <atomic>
#include <windows.h>

/// The base of a worker thread. One thread at a time controls the object, which must outlive its worker.
class CORELANE_API BThread
{
public:
    BThread() = default;
    BThread(const BThread&) = delete;
    BThread& operator=(const BThread&) = delete;

    /// Terminates a worker that still runs. By then a derived class's members are gone: call `WaitStop` earlier.
    virtual ~BThread();

    /// Runs `Execute` on a new thread. False when none can be created, or when the last one has not stopped yet.
    virtual bool Start();

    /// Asks the worker to end, and returns at once.
    virtual void Stop();

    /// Calls `Stop`, and terminates a worker that has not stopped after that many seconds.
    virtual void WaitStop(int seconds);

    bool IsStopped() const { return m_stopped; }

    void Suspend();
    void Resume();

    /// Ends the worker wherever it is: nothing unwinds, and the locks that it holds stay locked.
    void Terminate(unsigned long exitCode);

protected:
    /// The work. An override polls `m_stopRequested`, and calls this one as the last thing that it does with the
    /// object: that marks it as stopped.
    virtual void Execute();

    /// Whoever swaps the handle out closes it, and then sets `m_stopped`.
    std::atomic<HANDLE> m_thread = nullptr;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<bool> m_stopped = true;

private:
    static unsigned __stdcall _Run(void* object);
};

/// Starts a thread. Returns its handle, which the caller closes; 0 on failure.
CORELANE_API int BxCreateThread(unsigned(__stdcall* function)(void*), void* argument);

CORELANE_API unsigned long BxGetThreadID();
CORELANE_API void BxSleep(unsigned milliseconds);

/// Dispatches the calling thread's window messages until none is left. WM_QUIT is kept for the host's own loop.
CORELANE_API void BxDoEvents();

#pragma once

#include "corelane/Export.h"

#include <list>
#include <windows.h>

/// A signal that threads wait for. Signals are counted, starting at generation 0, so that a thread can ask for one
/// that came while it was not waiting.
class CORELANE_API MEvent
{
public:
    enum : unsigned
    {
        kNoTimeout = 0xFFFFFFFF,
        kNoGeneration = 0xFFFFFFFF,
    };

    MEvent() = default;
    MEvent(const MEvent&) = delete;
    MEvent& operator=(const MEvent&) = delete;
    /// Releases the threads that still wait, and lets them leave.
    ~MEvent();

    /// Begin a new generation, and release one of the waiting threads or all of them. Both return 0.
    int Signal();
    int Broadcast();

    /// Returns the generation at once when it is past `seen`. Otherwise waits to be released and returns the
    /// generation then, or 0 when the time is up. A wait without a time-out always ends with 0.
    unsigned Wait(unsigned timeoutMs = kNoTimeout, unsigned seen = kNoGeneration);

private:
    void _ReleaseAll();
    bool _SleepUntil(const bool& released, unsigned timeoutMs);

    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    /// For each thread inside `Wait`, oldest first: whether it has been released.
    std::list<bool> m_waiters;
    unsigned m_generation = 0;
};

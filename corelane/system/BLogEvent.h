#pragma once

#include "corelane/Export.h"
#include "corelane/system/Handles.h"

/// A lock made of a manual-reset event, which is signalled while the lock is free. All processes that use the same
/// name share it. It is not recursive, any thread may unlock it, and it stays locked when its holder dies.
class CORELANE_API BLogEvent
{
public:
    /// A null name makes a lock of its own. `initialState` (non-zero: free) counts only for whoever creates it.
    explicit BLogEvent(const wchar_t* name = nullptr, int initialState = 1);
    BLogEvent(const BLogEvent&) = delete;
    BLogEvent& operator=(const BLogEvent&) = delete;

    /// WAIT_OBJECT_0 when the caller now holds the lock, WAIT_TIMEOUT, or WAIT_FAILED when it could not be created.
    unsigned long Lock(unsigned long timeoutMs = INFINITE);
    void Unlock();

    /// Leaves this lock as it is and turns to another. False when that cannot be created.
    bool Rename(const wchar_t* name, int initialState = 1);

    /// Waiting for the event does not take the lock.
    HANDLE GetEventHandle() const { return m_event.get(); }

private:
    UniqueHandle m_event;
    /// A mutex that is held from the end of a wait until the event is reset, so that only one waiter gets in.
    UniqueHandle m_gate;
};

/// Holds a `BLogEvent` for a scope.
class CORELANE_API BAutoLogEvent
{
public:
    explicit BAutoLogEvent(BLogEvent* event) : m_event(event) { m_event->Lock(INFINITE); }
    BAutoLogEvent(const BAutoLogEvent&) = delete;
    BAutoLogEvent& operator=(const BAutoLogEvent&) = delete;
    ~BAutoLogEvent() { m_event->Unlock(); }

private:
    BLogEvent* m_event;
};

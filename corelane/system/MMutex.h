#pragma once

#include "corelane/Export.h"

#include <atomic>
#include <windows.h>

/// A lock for the threads of one process. Its owner may lock it again, and unlocks it as often.
class CORELANE_API MMutex
{
public:
    MMutex();
    MMutex(const MMutex&) = delete;
    MMutex& operator=(const MMutex&) = delete;
    ~MMutex();

    void Lock();
    /// False when another thread owns it.
    bool TryLock();
    /// Does nothing unless the calling thread is the owner.
    void Unlock();
    /// True while any thread owns it.
    bool IsLock() const { return m_owner != kNoOwner; }

private:
    static constexpr DWORD kNoOwner = 0xFFFFFFFF;

    void _Own();

    CRITICAL_SECTION m_section;
    std::atomic<DWORD> m_owner = kNoOwner;
    int m_depth = 0;
};

/// Holds an `MMutex` for a scope.
class CORELANE_API MAutoLock
{
public:
    explicit MAutoLock(MMutex* mutex) : m_mutex(mutex) { m_mutex->Lock(); }
    MAutoLock(const MAutoLock&) = delete;
    MAutoLock& operator=(const MAutoLock&) = delete;
    ~MAutoLock() { m_mutex->Unlock(); }

private:
    MMutex* m_mutex;
};

#include "corelane/system/MEvent.h"

#include <algorithm>
#include <chrono>

namespace
{
class ScopedLock
{
public:
    explicit ScopedLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};
} // namespace

MEvent::~MEvent()
{
    // The wait is bounded because a waiter may have been terminated, as all are when the process ends.
    constexpr DWORD kLeaveTimeoutMs = 2000;

    const ScopedLock lock(m_lock);
    _ReleaseAll();
    while (!m_waiters.empty() && SleepConditionVariableSRW(&m_changed, &m_lock, kLeaveTimeoutMs, 0))
    {
    }
}

int MEvent::Signal()
{
    const ScopedLock lock(m_lock);
    ++m_generation;
    if (const auto oldest = std::ranges::find(m_waiters, false); oldest != m_waiters.end())
    {
        *oldest = true;
        WakeAllConditionVariable(&m_changed);
    }
    return 0;
}

int MEvent::Broadcast()
{
    const ScopedLock lock(m_lock);
    ++m_generation;
    _ReleaseAll();
    return 0;
}

unsigned MEvent::Wait(unsigned timeoutMs, unsigned seen)
{
    const ScopedLock lock(m_lock);
    if (seen != kNoGeneration && m_generation > seen)
        return m_generation;

    const auto waiter = m_waiters.insert(m_waiters.end(), false);
    const bool released = _SleepUntil(*waiter, timeoutMs);
    m_waiters.erase(waiter);
    if (m_waiters.empty())
        WakeAllConditionVariable(&m_changed); // The destructor may be waiting for this.
    return released && timeoutMs != kNoTimeout ? m_generation : 0;
}

void MEvent::_ReleaseAll()
{
    std::ranges::fill(m_waiters, true);
    WakeAllConditionVariable(&m_changed);
}

bool MEvent::_SleepUntil(const bool& released, unsigned timeoutMs)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    while (!released)
    {
        const auto remaining =
            timeoutMs == kNoTimeout ? INFINITE : ceil<milliseconds>(deadline - steady_clock::now()).count();
        if (remaining <= 0)
            return false;
        SleepConditionVariableSRW(&m_changed, &m_lock, static_cast<DWORD>(remaining), 0);
    }
    return true;
}

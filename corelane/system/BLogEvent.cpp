#include "corelane/system/BLogEvent.h"

#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

BLogEvent::BLogEvent(const wchar_t* name, int initialState)
{
    Rename(name, initialState);
}

unsigned long BLogEvent::Lock(unsigned long timeoutMs)
{
    if (!m_event)
        return WAIT_FAILED;

    const HANDLE both[] = {m_event.get(), m_gate.get()};
    const DWORD result = WaitForMultipleObjects(std::size(both), both, TRUE, timeoutMs);
    if (result == WAIT_TIMEOUT || result == WAIT_FAILED)
        return result;

    // An abandoned gate is as good as a free one: whoever died in it had not taken the lock.
    ResetEvent(m_event.get());
    ReleaseMutex(m_gate.get());
    return WAIT_OBJECT_0;
}

void BLogEvent::Unlock()
{
    SetEvent(m_event.get());
}

bool BLogEvent::Rename(const wchar_t* name, int initialState)
{
    const BString gateName = strings::IsEmpty(name) ? BString() : BString(name) + BString(L".gate");

    m_event.reset();
    m_gate.reset(CreateMutexW(nullptr, FALSE, gateName));
    if (m_gate)
        m_event.reset(CreateEventW(nullptr, TRUE, initialState != 0, name));
    return m_event != nullptr;
}

#include "corelane/system/MMutex.h"

MMutex::MMutex()
{
    InitializeCriticalSection(&m_section);
}

MMutex::~MMutex()
{
    DeleteCriticalSection(&m_section);
}

void MMutex::Lock()
{
    EnterCriticalSection(&m_section);
    _Own();
}

bool MMutex::TryLock()
{
    if (!TryEnterCriticalSection(&m_section))
        return false;
    _Own();
    return true;
}

void MMutex::Unlock()
{
    if (m_owner != GetCurrentThreadId())
        return;
    if (--m_depth == 0)
        m_owner = kNoOwner;
    LeaveCriticalSection(&m_section);
}

void MMutex::_Own()
{
    m_owner = GetCurrentThreadId();
    ++m_depth;
}

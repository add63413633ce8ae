#pragma once

#include "corelane/system/BLogEvent.h"

#include <atomic>

/// Takes the lock again and again, and gives way to other threads while it has it. Returns how often somebody else
/// was inside as well.
inline int CountIntruders(BLogEvent& lock, std::atomic<int>& inside)
{
    int intruders = 0;
    for (int round = 0; round < 50; ++round)
    {
        const BAutoLogEvent held(&lock);
        intruders += ++inside != 1;
        Sleep(1);
        --inside;
    }
    return intruders;
}

/// A counter that starts at 0, shared by all processes that use the name.
class SharedCounter
{
public:
    explicit SharedCounter(const wchar_t* name)
        : m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(int), name)),
          m_view(MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, 0))
    {
    }
    ~SharedCounter() { UnmapViewOfFile(m_view); }

    std::atomic<int>& Value() { return *static_cast<std::atomic<int>*>(m_view); }

private:
    UniqueHandle m_mapping;
    void* m_view;
};

/*
 * Wraps a `std::map` so that `GetValue` and `Find` leave it unchanged on a miss, whereas
 * `operator[]` inserts the key.
 */
#include "corelane/strings/BInt2IntMapExt.h"

#include <ranges>

BInt2IntMapExt::~BInt2IntMapExt() = default;

void BInt2IntMapExt::Add(int key, int value)
{
    m_entries[key] = value;
}

bool BInt2IntMapExt::Remove(int key)
{
    return m_entries.erase(key) != 0;
}

void BInt2IntMapExt::RemoveAll()
{
    m_entries.clear();
}

bool BInt2IntMapExt::IsExists(int key) const
{
    return m_entries.contains(key);
}

void BInt2IntMapExt::GetKeys(std::vector<int>& out) const
{
    const auto keys = std::views::keys(m_entries);
    out.assign(keys.begin(), keys.end());
}

bool BInt2IntMapExt::GetValue(int key, int& out) const
{
    if (!IsExists(key))
        return false;
    out = m_entries.at(key);
    return true;
}

int BInt2IntMapExt::Find(int key, int fallback) const
{
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? fallback : entry->second;
}

int& BInt2IntMapExt::operator[](int key)
{
    // The reference stays good while other keys come and go, because map nodes do not move; it
    // ends when this key is removed.
    return m_entries[key];
}

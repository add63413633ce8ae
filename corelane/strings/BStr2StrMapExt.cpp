/*
 * Keeps its own copies of keys and values in a `std::map` and hands results out as `BString`.
 * Every key passes through `Stored`, both when it is added and when it is looked up, so a null key
 * and "" mean the same entry.
 */
#include "corelane/strings/BStr2StrMapExt.h"

#include "corelane/strings/TextAlgorithms.h"

namespace
{
std::wstring Stored(const wchar_t* text)
{
    return std::wstring(strings::View(text));
}
} // namespace

BStr2StrMapExt::~BStr2StrMapExt() = default;

void BStr2StrMapExt::Add(const wchar_t* key, const wchar_t* value)
{
    m_entries.insert_or_assign(Stored(key), Stored(value));
}

bool BStr2StrMapExt::Remove(const wchar_t* key)
{
    return m_entries.erase(Stored(key)) != 0;
}

void BStr2StrMapExt::RemoveAll()
{
    m_entries.clear();
}

bool BStr2StrMapExt::IsExists(const wchar_t* key) const
{
    return m_entries.contains(Stored(key));
}

void BStr2StrMapExt::GetKeys(BStrArray& out) const
{
    out.RemoveAll();
    // Map order makes the list ascending; `Add` copies each key, so the list outlives later
    // changes to the map.
    for (const auto& [key, value] : m_entries)
        out.Add(key.c_str());
}

bool BStr2StrMapExt::GetValue(const wchar_t* key, BString& out) const
{
    const auto entry = m_entries.find(Stored(key));
    if (entry == m_entries.end())
        return false;
    out = entry->second.c_str();
    return true;
}

BString BStr2StrMapExt::Find(const wchar_t* key, const wchar_t* fallback) const
{
    BString value;
    // On a miss `value` is still null and takes the fallback, which may be null as well.
    if (!GetValue(key, value))
        value = fallback;
    return value;
}

BString BStr2StrMapExt::operator[](const wchar_t* key) const
{
    return Find(key);
}

/*
 * Stores strings in a deque. `GetAt` reports a bad index by throwing, whereas `SetAt` and
 * `RemoveAt` test it first and ignore it.
 */
#include "corelane/strings/BStrArray.h"

BString& BStrArray::GetAt(int index)
{
    return m_items.at(index);
}

const BString& BStrArray::GetAt(int index) const
{
    return m_items.at(index);
}

void BStrArray::Add(const wchar_t* text)
{
    m_items.emplace_back(text);
}

void BStrArray::AddAttached(wchar_t* buffer)
{
    BString item;
    // The local string owns the buffer before the list grows, so it is freed even if `push_back`
    // throws.
    item.Attach(buffer);
    m_items.push_back(std::move(item));
}

void BStrArray::SetAt(int index, const wchar_t* text)
{
    if (_HasIndex(index))
        m_items[index] = text;
}

void BStrArray::RemoveAt(int index)
{
    if (_HasIndex(index))
        m_items.erase(m_items.begin() + index);
}

void BStrArray::RemoveAll()
{
    m_items.clear();
}

int BStrArray::FindNoCase(const wchar_t* text) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        // A null `text` finds the first element that is null or empty.
        if (m_items[i].CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

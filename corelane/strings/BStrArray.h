#pragma once

#include "corelane/strings/BString.h"

#include <deque>

/// A list of strings, any of which may be null. A reference to an element stays good while others are added.
class CORELANE_API BStrArray
{
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }

    /// Throws `std::out_of_range` for an index outside the array.
    BString& GetAt(int index);
    const BString& GetAt(int index) const;

    void Add(const wchar_t* text);
    /// Takes over a buffer that was made with `new[]`.
    void AddAttached(wchar_t* buffer);

    /// These do nothing for an index outside the array.
    void SetAt(int index, const wchar_t* text);
    void RemoveAt(int index);
    void RemoveAll();

    /// The first element that equals `text` ignoring case, or -1.
    int FindNoCase(const wchar_t* text) const;

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    bool _HasIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::deque<BString> m_items;
};

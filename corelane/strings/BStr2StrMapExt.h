#pragma once

#include "corelane/strings/BStrArray.h"

#include <map>
#include <string>

/// A map between wide texts, in the ordinal order of its case-sensitive keys.
class CORELANE_API BStr2StrMapExt
{
public:
    virtual ~BStr2StrMapExt();

    /// Replaces an existing value. A null value is stored as "".
    void Add(const wchar_t* key, const wchar_t* value);
    /// False when the key was absent.
    bool Remove(const wchar_t* key);
    void RemoveAll();

    bool IsExists(const wchar_t* key) const;
    /// Replaces the content of `out`.
    void GetKeys(BStrArray& out) const;
    /// False, with `out` unchanged, when the key is absent.
    bool GetValue(const wchar_t* key, BString& out) const;
    BString Find(const wchar_t* key, const wchar_t* fallback = nullptr) const;
    /// Null when the key is absent; nothing is inserted.
    BString operator[](const wchar_t* key) const;

private:
    std::map<std::wstring, std::wstring> m_entries;
};

#pragma once

#include "corelane/Export.h"

#include <map>
#include <vector>

/// A map between integers, in ascending order of its keys.
class CORELANE_API BInt2IntMapExt
{
public:
    virtual ~BInt2IntMapExt();

    /// Replaces an existing value.
    void Add(int key, int value);
    /// False when the key was absent.
    bool Remove(int key);
    void RemoveAll();

    bool IsExists(int key) const;
    /// Replaces the content of `out`.
    void GetKeys(std::vector<int>& out) const;
    /// False, with `out` unchanged, when the key is absent.
    bool GetValue(int key, int& out) const;
    int Find(int key, int fallback) const;
    /// Inserts an absent key with the value 0.
    int& operator[](int key);

private:
    std::map<int, int> m_entries;
};

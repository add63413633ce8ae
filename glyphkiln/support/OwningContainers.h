#pragma once

// Standard containers of plain pointers that own what they point to, for the lists that a host works with.
// Whatever is put into one must have been made with `new`.

#include <map>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class OwningVector : public std::vector<T*>
{
public:
    OwningVector() = default;
    OwningVector(OwningVector&& other) noexcept { this->swap(other); }

    /// Copies the elements too.
    OwningVector(const OwningVector& other) : OwningVector()
    {
        this->reserve(other.size());
        for (const T* element : other)
            this->push_back(element ? new T(*element) : nullptr);
    }

    OwningVector& operator=(OwningVector other) noexcept
    {
        this->swap(other);
        return *this;
    }

    ~OwningVector() { RemoveAll(); }

    /// Appends a new element.
    template <typename... Arguments>
    T& Emplace(Arguments&&... arguments)
    {
        auto element = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        this->push_back(element.get());
        return *element.release();
    }

    /// Deletes the elements, which `clear` does not.
    void RemoveAll()
    {
        for (T* element : *this)
            delete element;
        this->clear();
    }
};

template <typename Key, typename T>
class OwningMap : public std::map<Key, T*>
{
public:
    OwningMap() = default;
    OwningMap(const OwningMap&) = delete;
    OwningMap& operator=(const OwningMap&) = delete;

    ~OwningMap()
    {
        for (const auto& entry : *this)
            delete entry.second;
    }

    /// Stores a copy of `value`, and deletes the one that the key had.
    void Put(const Key& key, const T& value)
    {
        auto element = std::make_unique<T>(value);
        T*& place = (*this)[key];
        delete std::exchange(place, element.release());
    }
};

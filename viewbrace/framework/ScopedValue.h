#pragma once

#include <type_traits>
#include <utility>

/// Gives a variable a value for a scope, and its old one back however the scope is left.
template <class T>
class ScopedValue
{
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_previous(std::exchange(variable, value))
    {
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = m_previous; }

private:
    T& m_variable;
    T m_previous;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

/// A host's error buffer of `capacity` characters with a guard region behind it, all filled with a sentinel, so that a
/// test sees what a call wrote and that it wrote nothing beyond the buffer.
class GuardedErrorText
{
public:
    explicit GuardedErrorText(std::size_t capacity) : m_capacity(capacity), m_units(capacity + kGuard, kSentinel) {}

    operator wchar_t*() { return m_units.data(); }

    /// The text up to its terminator, which must lie within the buffer.
    std::wstring Text() const
    {
        const auto end = m_units.begin() + static_cast<std::ptrdiff_t>(m_capacity);
        const auto terminator = std::find(m_units.begin(), end, L'\0');
        return terminator == end ? L"(no terminator in the buffer)" : std::wstring(m_units.begin(), terminator);
    }

    bool GuardIsUntouched() const
    {
        return std::all_of(m_units.begin() + static_cast<std::ptrdiff_t>(m_capacity), m_units.end(),
                           [](wchar_t unit) { return unit == kSentinel; });
    }

private:
    static constexpr std::size_t kGuard = 1024;
    static constexpr wchar_t kSentinel = L'\xA5A5';

    std::size_t m_capacity;
    std::wstring m_units;
};

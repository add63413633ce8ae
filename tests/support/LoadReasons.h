#pragma once

// How a character set loader hands its reason for a failure to a host.

#include "glyphkiln/afp/BChsLoader.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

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

/// Loads `invalidSet`, which the `Loader` refuses, from a folder a thousand characters deep under a long name, and a
/// file that is missing from a path of three thousand characters. Each reason is several times the 256 characters of a
/// save's, and must arrive whole in the loader's buffer, with nothing behind it touched.
template <class Loader>
void ExpectWholeReasonsForLongPaths(const ScratchFolder& folder, std::span<const std::uint8_t> invalidSet)
{
    const std::wstring deep = folder.Write(folder.MakeDeepFolder(1000) + L"\\C" + std::wstring(200, L'N'), invalidSet);
    const std::wstring missing = folder / std::wstring(3000, L'M');
    const std::pair<std::wstring, std::wstring> cases[] = {
        {deep, L"Unknown error, the file '" + deep + L"' is not a valid character set file."},
        {missing, L"Open AFP file '" + missing + L"' failed."},
    };
    for (const auto& [path, reason] : cases)
    {
        GuardedErrorText error(kLoadErrorCapacity);
        EXPECT_FALSE(Loader(path.c_str()).Load(error));
        EXPECT_EQ(error.Text(), reason);
        EXPECT_TRUE(error.GuardIsUntouched());
    }
}

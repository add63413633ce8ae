#pragma once

// Internal: the text operations behind the strings, the builders and the C-string helpers, for both widths.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace strings
{
template <typename Char>
using TextView = std::basic_string_view<Char>;

template <typename Char>
constexpr bool IsEmpty(const Char* text)
{
    return !text || !*text;
}

/// Null counts as empty.
template <typename Char>
constexpr TextView<Char> View(const Char* text)
{
    return text ? TextView<Char>(text) : TextView<Char>();
}

/// A negative length means up to the terminator.
template <typename Char>
constexpr TextView<Char> View(const Char* text, int length)
{
    return text && length >= 0 ? TextView<Char>(text, length) : View(text);
}

/// Copies and terminates; the text may lie in `out`.
template <typename Char>
Char* Copy(TextView<Char> text, Char* out)
{
    std::char_traits<Char>::move(out, text.data(), text.size());
    out[text.size()] = 0;
    return out;
}

/// As `Copy`, cut to a capacity of at least 1 that counts the terminator.
template <typename Char>
Char* CopyCut(TextView<Char> text, Char* out, std::size_t capacity)
{
    return Copy(text.substr(0, capacity - 1), out);
}

/// A position as the public interface gives it: -1 for none.
constexpr int ToIndex(std::size_t position)
{
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

// Trimming

template <typename Char>
constexpr Char kSpaces[] = {' ', '\t', '\r', '\n', 0};

template <typename Char>
TextView<Char> TrimmedLeft(TextView<Char> text)
{
    return text.substr(std::min(text.find_first_not_of(kSpaces<Char>), text.size()));
}

template <typename Char>
TextView<Char> TrimmedRight(TextView<Char> text, const Char* units = kSpaces<Char>)
{
    return text.substr(0, text.find_last_not_of(units) + 1);
}

template <typename Char>
TextView<Char> Trimmed(TextView<Char> text)
{
    return TrimmedRight(TrimmedLeft(text));
}

/// The text trimmed, and then without one pair of enclosing double quotes.
inline std::wstring_view Unquoted(std::wstring_view text)
{
    text = Trimmed(text);
    const bool quoted = text.size() >= 2 && text.front() == L'"' && text.back() == L'"';
    return quoted ? text.substr(1, text.size() - 2) : text;
}

/// The number without the zeros that end it behind the point at `point` (npos: none), and without a point that is
/// left last.
template <typename Char>
TextView<Char> WithoutTailZeros(TextView<Char> number, std::size_t point)
{
    if (point == number.npos)
        return number;

    // Zeros that end an exponent are significant.
    static constexpr Char kSignedDigits[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', 0};
    const Char marker = number[number.find_last_not_of(kSignedDigits)];
    if (marker == 'e' || marker == 'E' || marker == 'p' || marker == 'P')
        return number;

    const std::size_t last = number.find_last_not_of(Char('0'));
    return number.substr(0, last == point ? point : last + 1);
}

// Comparing and cutting

inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || _strnicmp(a.data(), b.data(), a.size()) == 0);
}

inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && (a.empty() || _wcsnicmp(a.data(), b.data(), a.size()) == 0);
}

/// The rule of `BString::Substring`; nothing where that gives null.
template <typename Char>
std::optional<TextView<Char>> Substring(TextView<Char> text, int start, int count)
{
    const int length = static_cast<int>(text.size());
    if (length == 0 || start < 0 || (count < 0 && start >= length))
        return std::nullopt;
    return text.substr(std::min(start, length - 1), count < 0 ? text.npos : static_cast<std::size_t>(count));
}

/// What lies between the first `begin` and the next `end`.
inline std::optional<std::string_view> Between(const char* text, const char* begin, const char* end)
{
    const char* first = IsEmpty(text) || !begin || !end ? nullptr : std::strstr(text, begin);
    if (!first)
        return std::nullopt;
    first += std::strlen(begin);
    const char* last = std::strstr(first, end);
    if (!last)
        return std::nullopt;
    return std::string_view(first, last);
}

template <typename Char>
struct Replacement
{
    std::basic_string<Char> text;
    int count = 0;
};

/// `find` must not be empty.
template <typename Char>
Replacement<Char> ReplaceAll(TextView<Char> text, TextView<Char> find, TextView<Char> replacement, bool caseSensitive)
{
    Replacement<Char> result;
    while (!text.empty())
    {
        const TextView<Char> candidate = text.substr(0, find.size());
        const bool matches = caseSensitive ? candidate == find : EqualsNoCase(candidate, find);
        result.text += matches ? replacement : text.substr(0, 1);
        result.count += matches;
        text.remove_prefix(matches ? find.size() : 1);
    }
    return result;
}

// Formatting. A capacity counts the terminator, and a longer text is cut.

constexpr std::size_t kFormatCapacity = 4096;
constexpr std::size_t kTrimmedNumberCapacity = 256;

template <typename Char>
std::basic_string<Char> FormatList(std::size_t capacity, const Char* format, va_list arguments)
{
    if (IsEmpty(format))
        return {};

    // Only the underscored functions follow the Windows rule for "%s". They leave a cut text unterminated.
    std::basic_string<Char> text(capacity - 1, 0);
    if constexpr (std::is_same_v<Char, char>)
        _vsnprintf(text.data(), text.size(), format, arguments);
    else
        _vsnwprintf(text.data(), text.size(), format, arguments);
    text.resize(View(text.c_str()).size());
    return text;
}

template <typename Char>
std::basic_string<Char> Format(std::size_t capacity, const Char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    auto text = FormatList(capacity, format, arguments);
    va_end(arguments);
    return text;
}

/// The format itself, or "%f" in place of an empty one.
template <typename Char>
const Char* NumberFormat(const Char* format)
{
    static constexpr Char kDefault[] = {'%', 'f', 0};
    return IsEmpty(format) ? kDefault : format;
}

template <typename Char>
std::basic_string<Char> Decimal(int value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

inline std::string TrimmedNumber(std::size_t capacity, double value, const char* format)
{
    const std::string number = Format(capacity, NumberFormat(format), value);
    return std::string(WithoutTailZeros<char>(number, number.find('.')));
}
} // namespace strings

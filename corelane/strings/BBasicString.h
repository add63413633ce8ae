#pragma once

#include "corelane/Export.h"

#include <memory>
#include <string_view>

/// What `BString` and `BAnsiStr` have in common: one owned, 0-terminated buffer without spare capacity.
///
/// A string without a buffer is "null". It is empty and compares equal to an allocated "", but `GetString` tells the
/// two apart, so each operation says which one it produces. Lengths and indexes count units, and no index is checked.
/// Any text argument may be null, and may point into the string itself.
template <typename String, typename Char>
class CORELANE_API BBasicString
{
public:
    int Length() const { return static_cast<int>(View().size()); }
    bool IsEmpty() const { return !m_text || m_text[0] == 0; }
    Char Get(int index) const { return m_text[index]; }
    Char operator[](int index) const { return m_text[index]; }
    Char& GetRef(int index) { return m_text[index]; }

    /// The buffer, which may be null.
    const Char* GetString() const { return m_text.get(); }
    Char* GetString() { return m_text.get(); }
    operator const Char*() const { return m_text.get(); }
    std::basic_string_view<Char> View() const { return m_text ? m_text.get() : std::basic_string_view<Char>(); }

    /// Takes a copy; null stays null and "" stays "".
    String& Assign(const Char* text);
    /// Turns null into "".
    void EnsureHasContent();

    bool Equals(const Char* text) const;
    friend bool operator==(const String& a, const String& b) { return a.Equals(b); }
    friend bool operator==(const String& a, const Char* b) { return a.Equals(b); }
    friend bool operator==(const String& a, Char* b) { return a.Equals(b); }

    /// Remove blanks, tabs, CR and LF. A text of nothing else becomes null.
    String& TrimLeft();
    String& TrimRight();
    String& Trim();

    /// Case follows the C run-time's locale: by default only A-Z and a-z change. The copies are null when empty.
    String& MakeLower();
    String& MakeUpper();
    String ToLower() const;
    String ToUpper() const;

    /// Replaces every occurrence, from left to right without overlaps, and returns how many there were.
    int Replace(const Char* find, const Char* replacement, bool caseSensitive = true);

    /// Null for an empty string or a negative start. A negative count takes the rest (null when there is none);
    /// with any other count, a start past the end means the last unit.
    String Substring(int start, int count = -1) const;

    String& operator+=(const Char* text);
    String& operator+=(Char unit);
    /// Would silently be pointer arithmetic; use `+=`.
    friend void operator+(const String&, Char) = delete;

    /// Formats by the Windows rules ("%s" is a text of the format's own width, "%S" one of the other), cut to 4095
    /// units. The result is never null.
    String& Format(const Char* format, ...);
    /// As `Format`; a wide result may hold 32767 units.
    static String FormatS(const Char* format, ...);
    /// An empty format means "%f".
    static String FromNumber(double value, const Char* format = nullptr);

    /// Replaces the text by `length` EBCDIC bytes (negative: all), stopping at a 0 byte. No bytes give null.
    String& FromEbcdic(const unsigned char* data, int length = -1);

protected:
    BBasicString() = default;
    explicit BBasicString(const Char* text);
    explicit BBasicString(std::basic_string_view<Char> text);
    BBasicString(const BBasicString& other) : BBasicString(other.GetString()) {}
    BBasicString(BBasicString&&) noexcept = default;
    BBasicString& operator=(const BBasicString& other);
    BBasicString& operator=(BBasicString&&) noexcept = default;
    ~BBasicString() = default;

    /// Replaces the text by a new buffer that holds both parts.
    String& _Store(std::basic_string_view<Char> head, std::basic_string_view<Char> tail = {});
    /// Shrinks the text to a part of itself; null when that leaves nothing.
    String& _Keep(std::basic_string_view<Char> part);

    std::unique_ptr<Char[]> m_text;

private:
    String& _Self();
};

#pragma once

#include "corelane/strings/BBasicString.h"

class BString;

/// The narrow string: ANSI bytes, except where a member says otherwise. See `BBasicString` for the
/// members that it shares with `BString`, and for null and empty texts.
class CORELANE_API BAnsiStr : public BBasicString<BAnsiStr, char>
{
public:
    static const BAnsiStr null;

    BAnsiStr() = default;
    BAnsiStr(const BAnsiStr&) = default;
    BAnsiStr(BAnsiStr&&) noexcept = default;
    BAnsiStr(const char* text) : BBasicString(text) {}
    /// Never null.
    explicit BAnsiStr(std::string_view text) : BBasicString(text) {}
    /// Null for an empty text.
    BAnsiStr(const wchar_t* text);
    /// Null only for a null string.
    BAnsiStr(const BString& text);
    /// The decimal digits.
    explicit BAnsiStr(int value);

    /// Unlike construction and `Assign`, these turn "" into null.
    BAnsiStr& operator=(const BAnsiStr& other);
    BAnsiStr& operator=(BAnsiStr&& other) noexcept;
    BAnsiStr& operator=(const char* text);

    /// Takes over a buffer that was made with `new[]`.
    void OwnMemory(char* buffer);
    /// Replaces the text by a converted one (negative code page: ANSI); null when that is empty.
    BAnsiStr& FromString(const wchar_t* text, unsigned codePage);
    /// Replaces the text by what lies between the first `begin` of `text` and the next `end`; null without them.
    BAnsiStr& GetMid(const char* text, const char* begin, const char* end);

    operator char*() { return GetString(); }

    /// The first occurrence at or after `start`, or -1. The search always runs to the end: `count` has no effect.
    int Find(char byte, int start = 0, int count = -1) const;
    int Find(const char* text, int start = 0, int count = -1) const;

    void TrimLeft() { BBasicString::TrimLeft(); }
    void TrimRight() { BBasicString::TrimRight(); }
    void Trim() { BBasicString::Trim(); }

    using BBasicString::Replace;
    void Replace(char from, char to);

    /// Drops the zeros that end a fraction, and the point if they were all of it. An exponent is left alone.
    void TrimTailZero();
    /// The formatted number (at most 255 bytes) without such zeros.
    static BAnsiStr TrimTailZero(double value, const char* format = nullptr);

    /// As `Substring`, less the last byte when an odd number of high bytes shows a double-byte character cut in half.
    BAnsiStr DbcsSubstring(int start, int count = -1) const;
};

/// Never null.
CORELANE_API BAnsiStr operator+(const BAnsiStr& a, const BAnsiStr& b);

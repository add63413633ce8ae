#pragma once

#include "corelane/strings/BAnsiStr.h"

#include <set>
#include <vector>

class BStrArray;

/// The wide (UTF-16) string. See `BBasicString` for the members that it shares with `BAnsiStr`, and for null and
/// empty texts. Every change allocates: build long texts with `BStringBuffer`. A negative code page means ANSI.
class CORELANE_API BString : public BBasicString<BString, wchar_t>
{
public:
    static const BString null;

    BString() = default;
    BString(const wchar_t* text) : BBasicString(text) {}
    /// Never null.
    explicit BString(std::wstring_view text) : BBasicString(text) {}
    /// From the ANSI code page; null for an empty text.
    BString(const char* text);
    explicit BString(wchar_t unit);
    /// The decimal digits.
    explicit BString(int value);

    BString& operator=(const wchar_t* text);

    // Ownership

    /// Makes the string null.
    void Clear();
    /// Takes over a buffer that was made with `new[]`.
    void Attach(wchar_t* buffer);
    /// Makes the string null. Unless `freeBuffer`, whoever took `GetString` before now has to `delete[]` it.
    void Detach(bool freeBuffer);

    // Access

    /// The text, never a null pointer.
    const wchar_t* cx_str() const { return m_text ? m_text.get() : L""; }
    int Bytes() const;
    /// The length in code points.
    int UniLength() const;
    /// True when every unit is below 0xFF.
    bool IsAscii() const;

    // Comparison and search

    /// Ordinal: exactly -1, 0 or 1.
    int Compare(const wchar_t* text) const;
    /// Negative, zero or positive.
    int CompareNoCase(const wchar_t* text) const;
    bool StartsWith(const wchar_t* prefix) const;
    /// The suffix test. Unlike `StartsWith` it ignores case, and is false on an empty string.
    bool EndsWidth(const wchar_t* suffix) const;
    /// -1 when not found.
    int IndexOf(wchar_t unit) const;
    int IndexOf(const wchar_t* text) const;
    int LastIndexOf(wchar_t unit) const;

    // Editing

    /// As `Trim`, and also removes trailing slashes and backslashes.
    BString& TrimPath();
    /// Removes every trailing `unit`; the buffer stays.
    BString& TrimRightChar(wchar_t unit);
    /// Drops the zeros that end a fraction, and the point if they were all of it. An exponent is left alone.
    BString& TrimTailZero();
    /// A copy, filled up to `width` units behind or before the text.
    BString Pad(int width, bool padAfter, wchar_t fill = L' ') const;

    // Code pages. An empty text gives null; a rejected one "" when widening and null when narrowing.

    /// Replaces the text by `length` converted bytes (-1: all).
    BString& FromAnsi(const char* text, int length = -1, int codePage = -1);
    static BString FromUTF8(const char* text, int length = -1);
    BAnsiStr ToAnsi(int codePage = -1) const;
    static BAnsiStr ToAnsiS(const wchar_t* text, int codePage = -1);
    BAnsiStr ToUTF8() const;

    // Numbers. The fallback answers for an empty string only: a text without digits is 0.

    int ToInt(int fallback = 0) const;
    int ToHex(int fallback = 0) const;
    double ToDouble(double fallback = 0) const;
    /// True when the text starts with one of Y y T t 1.
    bool ToBool(bool fallback = false) const;
    /// Lower-case digits of the unsigned value, without a prefix.
    static BString FromHex(int value);
    /// The formatted number (at most 255 units) without the zeros that end its fraction.
    static BString TrimTailZero(double value, const char* format = nullptr);

    // Code points. A high surrogate pairs with whatever follows it, and stands for itself at the end of a text.

    static BString FromUnicode(unsigned codePoint);
    /// Writes one or two units and a terminator; returns 1 or 2.
    static int FromUnicode(unsigned codePoint, wchar_t* out);
    /// Skips zeros; never null.
    static BString FromUnicodes(const std::vector<unsigned>& codePoints);
    /// The first code point; 0 for an empty text.
    static unsigned ToUnicode(const wchar_t* text);
    /// Appends the code points to `out` and returns their number.
    int SplitUnicodes(std::vector<unsigned>& out) const;
    static int SplitUnicodesS(const wchar_t* text, std::vector<unsigned>& out);
    /// The number of values before the first 0.
    static int GetUniTextLength(const unsigned* codePoints);

    // Lists

    /// Replaces the content of `out` by the parts. An empty part is null, but an empty last part is dropped.
    void Split(wchar_t separator, BStrArray& out) const;
    void Split(const wchar_t* separator, BStrArray& out) const;
    static void SplitS(const wchar_t* text, wchar_t separator, BStrArray& out);
    static void SplitS(const wchar_t* text, const wchar_t* separator, BStrArray& out);
    /// As `SplitS`, but a separator inside single or double quotes does not count. The quotes stay in the parts.
    static void SplitExtS(const wchar_t* text, wchar_t separator, BStrArray& out);
    static void SplitExtS(const wchar_t* text, const wchar_t* separator, BStrArray& out);
    /// Appends the directories of a PATH-like list, trimmed and unquoted, that `out` lacks (ignoring case).
    void SplitDirs(BStrArray& out) const;
    /// Joins directories into such a list; null for an empty array.
    static BString FromDirs(const BStrArray& dirs);

    // Paths (defined in corelane/files)

    /// Replaces the text by `BxPathCombine` of itself and `name`, or of the two arguments.
    BString& CombinePath(const wchar_t* name);
    BString& CombinePath(const wchar_t* directory, const wchar_t* name);
    /// Blanks out every unit that a file name may not hold, except those of `keep`. False for an empty string.
    bool EnsurePathName(const std::set<unsigned short>& keep);
};

/// Never null.
CORELANE_API BString operator+(const BString& a, const BString& b);

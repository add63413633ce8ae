/*
 * Adds to the shared string code what the wide string needs: buffer hand-over, comparison,
 * searching, trimming, code page conversion and number parsing. Conversions go through
 * `strings::Convert`, and parsing mostly through `BNumberUtil`. Trimming by `_Keep` makes a text
 * that vanishes null, while trimming in place leaves "".
 */
#include "corelane/strings/BString.h"

#include "corelane/strings/BNumberUtil.h"
#include "corelane/strings/CodePages.h"
#include "corelane/strings/CStrings.h"
#include "corelane/strings/TextAlgorithms.h"

#include <cwchar>
#include <tuple>

const BString BString::null;

BString::BString(const char* text)
{
    // An empty result stores nothing, so "" becomes null here, unlike in `Assign`.
    if (const std::wstring wide = strings::Convert(strings::View(text)); !wide.empty())
        _Store(wide);
}

BString::BString(wchar_t unit) : BString(std::wstring_view(&unit, 1)) {}

BString::BString(int value) : BString(strings::Decimal<wchar_t>(value)) {}

BString& BString::operator=(const wchar_t* text)
{
    return Assign(text);
}

void BString::Clear()
{
    m_text.reset();
}

void BString::Attach(wchar_t* buffer)
{
    // Resetting to the pointer already held would free the buffer and then keep it.
    if (buffer != GetString())
        m_text.reset(buffer);
}

void BString::Detach(bool freeBuffer)
{
    if (freeBuffer)
        Clear();
    else
        std::ignore = m_text.release();
}

int BString::Bytes() const
{
    return Length() * static_cast<int>(sizeof(wchar_t));
}

bool BString::IsAscii() const
{
    return std::ranges::all_of(View(), [](wchar_t unit) { return unit < 0xFF; });
}

int BString::Compare(const wchar_t* text) const
{
    // The library promises only the sign of the result, so it is brought to -1, 0 or 1.
    return std::clamp(View().compare(strings::View(text)), -1, 1);
}

int BString::CompareNoCase(const wchar_t* text) const
{
    // `_wcsicmp` must not receive null, so empty and null texts go to `Compare`, where they are
    // equal. For other texts only the sign of the result counts.
    return IsEmpty() || strings::IsEmpty(text) ? Compare(text) : _wcsicmp(GetString(), text);
}

bool BString::StartsWith(const wchar_t* prefix) const
{
    return BxStartsWith(GetString(), prefix);
}

bool BString::EndsWidth(const wchar_t* suffix) const
{
    return BxEndsWith(GetString(), suffix);
}

int BString::IndexOf(wchar_t unit) const
{
    return strings::ToIndex(View().find(unit));
}

int BString::IndexOf(const wchar_t* text) const
{
    // An empty text is found at index 0, where `BAnsiStr::Find` returns -1.
    return strings::ToIndex(View().find(strings::View(text)));
}

int BString::LastIndexOf(wchar_t unit) const
{
    return strings::ToIndex(View().rfind(unit));
}

BString& BString::TrimPath()
{
    return _Keep(strings::TrimmedRight(strings::TrimmedLeft(View()), L" \t\r\n\\/"));
}

BString& BString::TrimRightChar(wchar_t unit)
{
    // Works backwards within the buffer, each match becoming the new terminator. If all units
    // match, the text ends as "", not null.
    for (int i = Length() - 1; i >= 0 && m_text[i] == unit; --i)
        m_text[i] = 0;
    return *this;
}

BString& BString::TrimTailZero()
{
    BxTrimTailZero(GetString());
    return *this;
}

BString BString::Pad(int width, bool padAfter, wchar_t fill) const
{
    if (Length() >= width)
        return *this;
    std::wstring padded(View());
    // "7" padded to width 3 with '0' gives "007" before the text and "700" after it.
    padded.insert(padAfter ? padded.end() : padded.begin(), width - Length(), fill);
    return BString(padded);
}

BString& BString::FromAnsi(const char* text, int length, int codePage)
{
    return strings::IsEmpty(text) ? Assign(nullptr) : _Store(strings::Convert(strings::View(text, length), codePage));
}

BString BString::FromUTF8(const char* text, int length)
{
    return std::move(BString().FromAnsi(text, length, strings::kUtf8));
}

BAnsiStr BString::ToAnsi(int codePage) const
{
    return ToAnsiS(GetString(), codePage);
}

BAnsiStr BString::ToAnsiS(const wchar_t* text, int codePage)
{
    const std::string narrow = strings::Convert(strings::View(text), codePage);
    // An empty result is always null, even for ""; the `BAnsiStr` constructor that takes a
    // `BString` restores the difference.
    return narrow.empty() ? BAnsiStr() : BAnsiStr(narrow);
}

BAnsiStr BString::ToUTF8() const
{
    return ToAnsi(strings::kUtf8);
}

int BString::ToInt(int fallback) const
{
    // The fallback stands in for an empty text only; "abc" gives 0.
    return IsEmpty() ? fallback : BNumberUtil::ToInt(GetString());
}

int BString::ToHex(int fallback) const
{
    // "1F" and "0x1F" both give 31. Values above 0x7FFFFFFF come back as that limit.
    return IsEmpty() ? fallback : std::wcstol(GetString(), nullptr, 16);
}

double BString::ToDouble(double fallback) const
{
    return BNumberUtil::ToDouble(GetString(), fallback);
}

bool BString::ToBool(bool fallback) const
{
    return BNumberUtil::ToBoolean(GetString(), fallback);
}

BString BString::FromHex(int value)
{
    BString digits;
    // No prefix is written, and a negative value shows its 32-bit pattern: 255 gives "ff", -1
    // gives "ffffffff".
    digits.Format(L"%x", value);
    return digits;
}

BString BString::TrimTailZero(double value, const char* format)
{
    return BString(BAnsiStr::TrimTailZero(value, format).GetString());
}

BString operator+(const BString& a, const BString& b)
{
    // Constructing from a view always allocates, so two null strings add up to "". The move saves
    // a second copy of the sum.
    return std::move(BString(a.View()) += b);
}

// The members of BString that work on code points.

#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

namespace
{
constexpr unsigned kHighSurrogates = 0xD800;
constexpr unsigned kLowSurrogates = 0xDC00;
constexpr unsigned kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr unsigned kSurrogateMask = (1u << kSurrogateBits) - 1;

/// Reads one code point from a text that is not at its end, and moves past it.
unsigned NextCodePoint(const wchar_t*& text)
{
    const unsigned first = *text++;
    if (first < kHighSurrogates || first >= kLowSurrogates || *text == 0)
        return first;
    const unsigned second = *text++;
    return kFirstSupplementary + ((first & kSurrogateMask) << kSurrogateBits | (second & kSurrogateMask));
}
} // namespace

int BString::UniLength() const
{
    int count = 0;
    for (const wchar_t* rest = cx_str(); *rest != 0; ++count)
        NextCodePoint(rest);
    return count;
}

BString BString::FromUnicode(unsigned codePoint)
{
    wchar_t units[3];
    FromUnicode(codePoint, units);
    return units;
}

int BString::FromUnicode(unsigned codePoint, wchar_t* out)
{
    if (codePoint < kFirstSupplementary)
    {
        out[0] = static_cast<wchar_t>(codePoint);
        out[1] = 0;
        return 1;
    }
    const unsigned offset = codePoint - kFirstSupplementary;
    out[0] = static_cast<wchar_t>(kHighSurrogates | (offset >> kSurrogateBits & kSurrogateMask));
    out[1] = static_cast<wchar_t>(kLowSurrogates | (offset & kSurrogateMask));
    out[2] = 0;
    return 2;
}

BString BString::FromUnicodes(const std::vector<unsigned>& codePoints)
{
    std::wstring text;
    for (const unsigned codePoint : codePoints)
        text += FromUnicode(codePoint).View();
    return BString(text);
}

unsigned BString::ToUnicode(const wchar_t* text)
{
    return strings::IsEmpty(text) ? 0 : NextCodePoint(text);
}

int BString::SplitUnicodes(std::vector<unsigned>& out) const
{
    return SplitUnicodesS(GetString(), out);
}

int BString::SplitUnicodesS(const wchar_t* text, std::vector<unsigned>& out)
{
    int count = 0;
    for (; !strings::IsEmpty(text); ++count)
        out.push_back(NextCodePoint(text));
    return count;
}

int BString::GetUniTextLength(const unsigned* codePoints)
{
    int count = 0;
    while (codePoints && codePoints[count] != 0)
        ++count;
    return count;
}

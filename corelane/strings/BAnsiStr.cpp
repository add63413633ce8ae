/*
 * Adds to the shared string code what is particular to bytes: conversion from wide text, searches,
 * number trimming and a cut that respects double-byte characters. Wide text comes in through
 * `BString`, whose conversion gives null for an empty result. The assignments turn "" into null
 * too, so a copy made by assignment can differ from one made by construction.
 */
#include "corelane/strings/BAnsiStr.h"

#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

const BAnsiStr BAnsiStr::null;

BAnsiStr::BAnsiStr(const wchar_t* text) : BAnsiStr(BString::ToAnsiS(text)) {}

BAnsiStr::BAnsiStr(const BString& text) : BAnsiStr(text.ToAnsi())
{
    // The conversion has turned "" into null; a source that has a buffer gets its "" back here.
    if (text.GetString())
        EnsureHasContent();
}

BAnsiStr::BAnsiStr(int value) : BAnsiStr(strings::Decimal<char>(value)) {}

BAnsiStr& BAnsiStr::operator=(const BAnsiStr& other)
{
    return *this = other.GetString();
}

BAnsiStr& BAnsiStr::operator=(BAnsiStr&& other) noexcept
{
    // An empty source hands nothing over and keeps its own buffer, if it has one.
    if (this != &other)
        m_text = other.IsEmpty() ? nullptr : std::move(other.m_text);
    return *this;
}

BAnsiStr& BAnsiStr::operator=(const char* text)
{
    if (text != GetString())
        Assign(strings::IsEmpty(text) ? nullptr : text);
    return *this;
}

void BAnsiStr::OwnMemory(char* buffer)
{
    if (buffer != GetString())
        m_text.reset(buffer);
}

BAnsiStr& BAnsiStr::FromString(const wchar_t* text, unsigned codePage)
{
    return *this = BString::ToAnsiS(text, static_cast<int>(codePage));
}

BAnsiStr& BAnsiStr::GetMid(const char* text, const char* begin, const char* end)
{
    const auto part = strings::Between(text, begin, end);
    return part ? _Store(*part) : Assign(nullptr);
}

int BAnsiStr::Find(char byte, int start, int /*count*/) const
{
    return strings::ToIndex(View().find(byte, start));
}

int BAnsiStr::Find(const char* text, int start, int /*count*/) const
{
    return strings::IsEmpty(text) ? -1 : strings::ToIndex(View().find(text, start));
}

void BAnsiStr::Replace(char from, char to)
{
    std::replace(GetString(), GetString() + Length(), from, to);
}

void BAnsiStr::TrimTailZero()
{
    const std::string_view text = View();
    // The terminator goes into the existing buffer: "2.500" becomes "2.5". A null text does not
    // end in '0', so `m_text` is not indexed then.
    if (text.ends_with('0'))
        m_text[strings::WithoutTailZeros(text, text.rfind('.')).size()] = 0;
}

BAnsiStr BAnsiStr::TrimTailZero(double value, const char* format)
{
    return BAnsiStr(strings::TrimmedNumber(strings::kTrimmedNumberCapacity, value, format));
}

BAnsiStr BAnsiStr::DbcsSubstring(int start, int count) const
{
    BAnsiStr part = Substring(start, count);
    const std::string_view bytes = part.View();
    const auto highBytes = std::ranges::count_if(bytes, [](unsigned char byte) { return byte >= 0x80; });
    // Bytes 41 B0 A1 B0 hold three high bytes, so the last counts as half a character and 41 B0 A1
    // remains. A negative count takes the rest of the text and so cuts nothing.
    if (count >= 0 && highBytes % 2 != 0 && bytes.size() >= 2)
        part._Keep(bytes.substr(0, bytes.size() - 1));
    return part;
}

BAnsiStr operator+(const BAnsiStr& a, const BAnsiStr& b)
{
    return std::move(BAnsiStr(a.View()) += b);
}

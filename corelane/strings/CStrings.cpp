#include "corelane/strings/CStrings.h"

#include "corelane/strings/CodePages.h"
#include "corelane/strings/TextAlgorithms.h"

#include <windows.h>

#include <shlwapi.h>

namespace
{
template <typename Char>
bool EndsWithNoCase(strings::TextView<Char> text, strings::TextView<Char> suffix)
{
    return !text.empty() && suffix.size() <= text.size() &&
           strings::EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

template <typename Char>
int ReplaceSubString(Char* text, const Char* find, const Char* replacement, bool caseSensitive, Char* out)
{
    if (strings::IsEmpty(text) || strings::IsEmpty(find) || !replacement)
        return 0;
    const auto result = strings::ReplaceAll<Char>(text, find, replacement, caseSensitive);
    strings::Copy<Char>(result.text, out ? out : text);
    return result.count;
}

/// Empty for a byte that stands for itself.
std::string_view EscapeOf(char byte)
{
    switch (byte)
    {
    case '\0':
        return "\\0";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\x1A':
        return "\\Z";
    case '\'':
        return "''";
    case '\\':
        return "\\\\";
    default:
        return {};
    }
}

template <typename From, typename To>
To* ConvertInto(const From* text, To* out, int codePage, int outSize)
{
    if (!out)
        return nullptr;
    auto converted = strings::Convert(strings::View(text), codePage);
    if (outSize > 0 && std::ssize(converted) >= outSize)
        converted.clear();
    return strings::Copy<To>(converted, out);
}
} // namespace

void TrimStringLeftSpace(char* text)
{
    if (text)
        strings::Copy(strings::TrimmedLeft<char>(text), text);
}

void TrimStringRightSpace(char* text)
{
    if (text)
        text[strings::TrimmedRight<char>(text).size()] = 0;
}

void TrimStringTwoSideSpace(char* text)
{
    TrimStringRightSpace(text);
    TrimStringLeftSpace(text);
}

char* GetMidString(const char* text, const char* begin, const char* end, char* out, int outSize)
{
    if (out && outSize > 0)
        strings::CopyCut(strings::Between(text, begin, end).value_or(""), out, outSize);
    return out;
}

bool BxStartsWith(const wchar_t* text, const wchar_t* prefix)
{
    return strings::View(text).starts_with(strings::View(prefix));
}

bool BxStartsWithA(const char* text, const char* prefix)
{
    return strings::View(text).starts_with(strings::View(prefix));
}

bool BxEndsWith(const wchar_t* text, const wchar_t* suffix)
{
    return EndsWithNoCase(strings::View(text), strings::View(suffix));
}

bool BxEndsWithA(const char* text, const char* suffix)
{
    return EndsWithNoCase(strings::View(text), strings::View(suffix));
}

bool BxMemEndsWith(const unsigned char* data, int length, const unsigned char* tail, int tailLength)
{
    return data && tail && tailLength >= 1 && tailLength <= length &&
           std::memcmp(data + length - tailLength, tail, tailLength) == 0;
}

const char* BxStrStrIA(const char* text, const char* find)
{
    return text && find ? StrStrIA(text, find) : nullptr;
}

const wchar_t* BxStrStrIW(const wchar_t* text, const wchar_t* find)
{
    return text && find ? StrStrIW(text, find) : nullptr;
}

char* BxTrimTailZero(double value, char* out, const char* format)
{
    return strings::Copy<char>(strings::TrimmedNumber(strings::kFormatCapacity, value, format), out);
}

wchar_t* BxTrimTailZero(wchar_t* text)
{
    if (const std::wstring_view number = strings::View(text); !number.empty())
        text[strings::WithoutTailZeros(number, number.rfind(L'.')).size()] = 0;
    return text;
}

int ReplaceSubStringA(char* text, const char* find, const char* replacement, bool caseSensitive, char* out)
{
    return ReplaceSubString(text, find, replacement, caseSensitive, out);
}

int ReplaceSubStringW(wchar_t* text, const wchar_t* find, const wchar_t* replacement, bool caseSensitive, wchar_t* out)
{
    return ReplaceSubString(text, find, replacement, caseSensitive, out);
}

int EscapeString(char* out, const char* in, int length)
{
    std::string escaped;
    for (const char byte : strings::View(in, length))
    {
        if (const std::string_view escape = EscapeOf(byte); escape.empty())
            escaped += byte;
        else
            escaped += escape;
    }
    strings::Copy<char>(escaped, out);
    return static_cast<int>(escaped.size());
}

char* WideToAnsi(const wchar_t* text, char* out, int outSize)
{
    return ConvertInto(text, out, strings::kAnsi, outSize);
}

char* WideToUTF8(const wchar_t* text, char* out, int outSize)
{
    return ConvertInto(text, out, strings::kUtf8, outSize);
}

wchar_t* AnsiToWide(const char* text, wchar_t* out, int outSize)
{
    return ConvertInto(text, out, strings::kAnsi, outSize);
}

wchar_t* AnsiToWide2(const char* text, wchar_t* out, int codePage, int outSize)
{
    return ConvertInto(text, out, codePage, outSize);
}

wchar_t* UTF8ToWide(const char* text, wchar_t* out, int outSize)
{
    return ConvertInto(text, out, strings::kUtf8, outSize);
}

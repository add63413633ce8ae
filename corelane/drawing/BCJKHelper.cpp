#include "corelane/drawing/BCJKHelper.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>

namespace
{

constexpr int kShiftJis = 932;
constexpr int kGbk = 936;
constexpr int kKorean = 949;
constexpr int kBig5 = 950;
constexpr int kGb2312 = 20936;
constexpr int kGb18030 = 54936;

struct CodeRange
{
    unsigned int first;
    unsigned int last;

    bool Holds(unsigned int code) const { return code >= first && code <= last; }
};

constexpr CodeRange kCjkRanges[] = {
    {0x1100, 0x11FF},   // Hangul jamo
    {0x2600, 0x26FF},   // miscellaneous symbols
    {0x2700, 0x27BF},   // dingbats
    {0x2800, 0x28FF},   // Braille patterns
    {0x2E80, 0x2EFF},   // radicals supplement
    {0x2F00, 0x2FDF},   // Kangxi radicals
    {0x2FF0, 0x2FFF},   // ideographic description characters
    {0x3000, 0x303F},   // symbols and punctuation
    {0x3040, 0x309F},   // hiragana
    {0x30A0, 0x30FF},   // katakana
    {0x3100, 0x312F},   // bopomofo
    {0x3130, 0x318F},   // Hangul compatibility jamo
    {0x31A0, 0x31BF},   // bopomofo extended
    {0x31C0, 0x31EF},   // strokes
    {0x31F0, 0x31FF},   // katakana phonetic extensions
    {0x3200, 0x32FF},   // enclosed letters and months
    {0x3300, 0x33FF},   // compatibility squares
    {0x3400, 0x4DB5},   // unified ideographs, extension A
    {0x4DC0, 0x4DFF},   // Yijing hexagrams
    {0x4E00, 0x9FBB},   // unified ideographs
    {0xA000, 0xA48F},   // Yi syllables
    {0xA490, 0xA4CF},   // Yi radicals
    {0xAC00, 0xD7AF},   // Hangul syllables
    {0xD800, 0xDFFF},   // surrogates
    {0xF900, 0xFA2D},   // compatibility ideographs
    {0xFA30, 0xFA6A},   // the same, added in Unicode 3.2
    {0xFA70, 0xFAD9},   // the same, added in Unicode 4.1
    {0xFE10, 0xFE1F},   // vertical forms
    {0xFE30, 0xFE4F},   // compatibility forms
    {0xFF00, 0xFFEF},   // half-width and full-width forms
    {0xFFFF, UINT_MAX}, // the other planes
};

/// The two bytes of a character in a code page; both 0 where it has one byte or none.
struct DoubleByte
{
    BYTE lead = 0;
    BYTE trail = 0;
};

DoubleByte EncodeFirstCharacter(const wchar_t* text, int codePage)
{
    char bytes[2];
    if (!text || WideCharToMultiByte(codePage, 0, text, 1, bytes, sizeof bytes, nullptr, nullptr) != sizeof bytes)
        return {};
    return {static_cast<BYTE>(bytes[0]), static_cast<BYTE>(bytes[1])};
}

bool StartsWithin(const wchar_t* text, int codePage, CodeRange leads, CodeRange trails)
{
    const DoubleByte code = EncodeFirstCharacter(text, codePage);
    return leads.Holds(code.lead) && trails.Holds(code.trail);
}

} // namespace

bool BCJKHelper::IsCJK(unsigned int code)
{
    return std::ranges::any_of(kCjkRanges, [code](const CodeRange& range) { return range.Holds(code); });
}

bool BCJKHelper::IncludeCJKChar(const wchar_t* text)
{
    return text && std::ranges::any_of(std::wstring_view(text), IsCJK);
}

bool BCJKHelper::IsGBCode(const wchar_t* text)
{
    return StartsWithin(text, kGbk, {0xB0, 0xF7}, {0xA0, 0xFE});
}

bool BCJKHelper::IsGBKCode(const wchar_t* text)
{
    return StartsWithin(text, kGbk, {0x81, 0xFE}, {0x40, 0xFE});
}

bool BCJKHelper::IsBig5Code(const wchar_t* text)
{
    return StartsWithin(text, kBig5, {0x81, 0xFE}, {0x40, 0x7E}) ||
           StartsWithin(text, kBig5, {0x81, 0xFE}, {0xA1, 0xFE});
}

bool BCJKHelper::IsJapanese(const wchar_t* text)
{
    return EncodeFirstCharacter(text, kShiftJis).lead != 0;
}

bool BCJKHelper::IsKorean(const wchar_t* text)
{
    return EncodeFirstCharacter(text, kKorean).lead != 0;
}

int BCJKHelper::GetDbcsCodepage(unsigned int character)
{
    if (character > WCHAR_MAX)
        return 0;

    const wchar_t text[] = {static_cast<wchar_t>(character), 0};
    if (IsGBCode(text))
        return kGbk;
    if (IsBig5Code(text))
        return kBig5;
    if (IsJapanese(text))
        return kShiftJis;
    return IsKorean(text) ? kKorean : 0;
}

bool BCJKHelper::IsDbcsCpg(int codePage)
{
    return codePage == kGbk || codePage == kGb2312 || codePage == kGb18030 || codePage == kBig5 ||
           codePage == kShiftJis || codePage == kKorean;
}

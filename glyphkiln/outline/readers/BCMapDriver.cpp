#include "glyphkiln/outline/readers/BCMapDriver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace
{
constexpr auto kNotFound = std::string_view::npos;
constexpr std::size_t kMaxKeyLength = 998;
constexpr std::size_t kMaxValueLength = 1023;

/// As many as an int holds.
constexpr int kMaxCodeBytes = 4;

struct Code
{
    int value = -1; ///< Of four bytes it may be negative; of more it is -1.
    int bytes = 0;
};

/// Takes the next "<hex>" off the text. White space inside is skipped, and a last digit without its pair is followed
/// by a zero.
Code TakeCode(std::string_view& text)
{
    const std::size_t start = text.find('<') + 1;
    const std::size_t end = text.find('>');
    std::string digits;
    for (const char c : text.substr(start, end - start))
    {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    text.remove_prefix(end + 1);

    if (digits.size() % 2 != 0)
        digits += '0';
    Code code{.bytes = static_cast<int>(digits.size() / 2)};
    if (code.bytes <= kMaxCodeBytes)
    {
        std::uint32_t value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        code.value = static_cast<int>(value);
    }
    return code;
}

/// Takes the two codes of a range off the text. Keeps the whole range, as written, in `longCodes` when a code has more
/// than two bytes.
std::pair<Code, Code> TakeRangeCodes(std::string_view& text, std::vector<std::string>& longCodes)
{
    constexpr int kShortCodeBytes = 2;

    const std::string_view range = TrimPs(text);
    const Code low = TakeCode(text);
    const Code high = TakeCode(text);
    if (std::max(low.bytes, high.bytes) > kShortCodeBytes)
        longCodes.emplace_back(range);
    return {low, high};
}

/// The first "def" that is an operator, and not a part of a name such as "Undefined-H".
std::size_t FindDef(std::string_view text)
{
    constexpr std::string_view kDef = "def";
    constexpr std::string_view kBefore = " \t)]";
    constexpr std::string_view kAfter = " \t\r/%";

    for (std::size_t at = text.find(kDef, 1); at != kNotFound; at = text.find(kDef, at + 1))
    {
        const std::size_t end = at + kDef.size();
        if (kBefore.find(text[at - 1]) != kNotFound && (end == text.size() || kAfter.find(text[end]) != kNotFound))
            return at;
    }
    return kNotFound;
}
} // namespace

BAnsiStr BCMapDriver::ValueBeforeDef(const char* text)
{
    const std::size_t def = FindDef(text);
    return def == kNotFound ? BAnsiStr() : BAnsiStr(TrimPs({text, std::min(def, kMaxValueLength)}));
}

BAnsiStr BCMapDriver::StringBeforeDef(const char* text)
{
    const BAnsiStr value = ValueBeforeDef(text);
    const std::string_view view = value.View();
    return view.starts_with('(') && view.ends_with(')') ? BAnsiStr(view.substr(1, view.size() - 2)) : value;
}

void BCMapDriver::AddHeaderItem(const char* comment)
{
    const std::string_view text = TrimPsRight(comment);
    if (commentsEnded || text.empty())
        return;

    TCMapHeaderItem& item = m_loader.headerItems.Emplace();
    if (const std::size_t colon = text.find(':'); colon <= kMaxKeyLength)
    {
        item.key = BAnsiStr(TrimPs(text.substr(0, colon)));
        item.value = BAnsiStr(TrimPs(text.substr(colon + 1, kMaxValueLength)));
    }
    else
    {
        item.value = BAnsiStr(TrimPs(text));
    }
}

void BCMapDriver::SetRearrangedName(const char* line)
{
    name = BAnsiStr(TrimPs(*line == '/' ? line + 1 : line));
}

void BCMapDriver::AddComponent(const char* line)
{
    m_loader.components.Emplace().name = BAnsiStr(TrimPs(line));
}

void BCMapDriver::AddCodeSpaceRange()
{
    std::string_view text = Match();
    const auto [low, high] = TakeRangeCodes(text, m_loader.longCodes);
    m_loader.codeSpace[low.value] = high.value;
}

void BCMapDriver::AddRange()
{
    std::string_view text = Match();
    const auto [low, high] = TakeRangeCodes(text, m_loader.longCodes);
    TCMapCIDRange range;
    range.low = low.value;
    range.high = high.value;
    range.cid = GetLeadingInteger(text);

    if (!rearranged)
        m_loader.codeRanges.Put(range.low, range);
    else if (m_component >= 0 && std::cmp_less(m_component, m_loader.components.size()))
        m_loader.components[m_component]->ranges.Put(range.low, range);
}

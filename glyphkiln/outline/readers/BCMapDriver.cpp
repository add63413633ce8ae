#include "glyphkiln/outline/readers/BCMapDriver.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
constexpr auto kNotFound = std::string_view::npos;
constexpr std::size_t kMaxKeyLength = 998;
constexpr std::size_t kMaxValueLength = 1023;

/// Takes the next "<hex>" off the text. A code of four bytes may come out negative, and a longer one is -1.
int TakeCode(std::string_view& text)
{
    const std::string_view digits = TrimPsLeft(text.substr(text.find('<') + 1));
    std::uint32_t code = std::numeric_limits<std::uint32_t>::max();
    std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
    text.remove_prefix(text.find('>') + 1);
    return static_cast<int>(code);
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
    const int low = TakeCode(text);
    m_loader.codeSpace[low] = TakeCode(text);
}

void BCMapDriver::AddRange()
{
    std::string_view text = Match();
    TCMapCIDRange range;
    range.low = TakeCode(text);
    range.high = TakeCode(text);
    range.cid = GetLeadingInteger(text);

    if (!rearranged)
        m_loader.codeRanges.Put(range.low, range);
    else if (m_component >= 0 && std::cmp_less(m_component, m_loader.components.size()))
        m_loader.components[m_component]->ranges.Put(range.low, range);
}

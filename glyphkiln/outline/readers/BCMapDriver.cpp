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

/// At most so many things not read are kept; a reason names the first few.
constexpr std::size_t kMaxNotRead = 100;
/// Of a token not read, a reason shows so many characters.
constexpr std::size_t kMaxShownToken = 40;

constexpr std::size_t CodesPerEntry(CMapBlock block)
{
    return block == CMapBlock::CIDChar ? 1 : 2;
}

constexpr bool EndsWithCID(CMapBlock block)
{
    return block != CMapBlock::CodeSpace;
}

struct Code
{
    int value = -1; ///< Of four bytes it may be negative; of more it is -1.
    int bytes = 0;
};

/// A "<hex>" token. White space inside is skipped, and a last digit without its pair is followed by a zero.
Code ReadCode(std::string_view token)
{
    std::string digits;
    for (const char c : token)
    {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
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

/// The token on one line, with each run of white space a single blank.
void AppendToken(std::string& text, std::string_view token)
{
    if (!text.empty())
        text += ' ';
    bool blank = false;
    for (const char c : token)
    {
        const bool white = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!white && blank)
            text += ' ';
        if (!white)
            text += c;
        blank = white;
    }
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

void BCMapDriver::BeginBlock(CMapBlock block)
{
    m_block = block;
    m_entry = {};
}

void BCMapDriver::AddToEntry()
{
    if (m_entry.text.empty())
        m_entry.line = lineno() - static_cast<int>(std::ranges::count(Match(), '\n'));
    if (m_entry.text.size() < kMaxShownToken)
        AppendToken(m_entry.text, Match().substr(0, kMaxShownToken));
}

void BCMapDriver::TakeEntryCode()
{
    if (m_entry.codes.size() == CodesPerEntry(m_block))
        return NotRead(); // where the CID should stand

    AddToEntry();
    const Code code = ReadCode(Match());
    m_entry.codes.push_back(code.value);
    m_entry.codeBytes.push_back(code.bytes);
    if (!EndsWithCID(m_block) && m_entry.codes.size() == CodesPerEntry(m_block))
        AddCodeSpaceRange();
}

void BCMapDriver::TakeEntryCID()
{
    if (m_entry.codes.size() != CodesPerEntry(m_block) || !EndsWithCID(m_block))
        return NotRead();

    AddToEntry();
    AddRange(GetLeadingInteger(Match()));
}

void BCMapDriver::EndBlock()
{
    if (!m_entry.text.empty())
        DropEntry();
}

void BCMapDriver::NotRead()
{
    AddToEntry();
    DropEntry();
}

void BCMapDriver::DropEntry()
{
    if (m_loader.notRead.size() < kMaxNotRead)
        m_loader.notRead.push_back("line " + std::to_string(m_entry.line) + ": " + m_entry.text);
    m_entry = {};
}

BCMapDriver::Entry BCMapDriver::FinishEntry()
{
    constexpr int kShortCodeBytes = 2;

    Entry entry = std::exchange(m_entry, {});
    m_loader.codeLengths.insert(entry.codeBytes.begin(), entry.codeBytes.end());
    if (std::ranges::max(entry.codeBytes) > kShortCodeBytes)
        m_loader.longCodes.push_back(entry.text);
    return entry;
}

void BCMapDriver::AddCodeSpaceRange()
{
    const Entry entry = FinishEntry();
    m_loader.codeSpace[entry.codes.front()] = entry.codes.back();
}

void BCMapDriver::AddRange(int cid)
{
    const Entry entry = FinishEntry();
    TCMapCIDRange range;
    range.low = entry.codes.front();
    range.high = entry.codes.back();
    range.cid = cid;

    if (!rearranged)
        m_loader.codeRanges.Put(range.low, range);
    else if (m_component >= 0 && std::cmp_less(m_component, m_loader.components.size()))
        m_loader.components[m_component]->ranges.Put(range.low, range);
}

#include "glyphkiln/outline/readers/BCIDDriver.h"

#include "glyphkiln/outline/readers/PrivateHints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
using namespace std::string_view_literals;

constexpr std::size_t kMaxOtherSubrsLength = 65535;
constexpr std::size_t kMaxListed = 100;
constexpr std::size_t kMaxQuotedLength = 40;
} // namespace

// clang-format off
const BCIDDriver::Entry BCIDDriver::kEntries[] = {
    {"/CIDFontName", ValueKind::Name, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.fontName = BAnsiStr(NameOf(v)); }},
    {"/CIDFontVersion", ValueKind::Number, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.version = BAnsiStr(v); }},
    {"/UIDBase", ValueKind::Integer, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.uidBase = GetLeadingInteger(v); }},
    {"/XUID", ValueKind::Array, true, Listing::None,
     [](BCIDDriver& d, const std::string& v) { GetBracketText(v.c_str(), d.m_header.xuid); }},
    {"/CIDMapOffset", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.cidMapOffset = GetLeadingInteger(v); }},
    {"/FDBytes", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.fdBytes = GetLeadingInteger(v); }},
    {"/GDBytes", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.gdBytes = GetLeadingInteger(v); }},
    {"/CIDCount", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.cidCount = GetLeadingInteger(v); }},
    // "/FDArray 2 array" and "(Binary) 1234 StartData": the number is an operand.
    {"/FDArray", ValueKind::Integer, false, Listing::None,
     [](BCIDDriver& d, const std::string& v) { d.fdArrayCount = GetLeadingInteger(v); }},
    {"(Binary)", ValueKind::Integer, false, Listing::None,
     [](BCIDDriver& d, const std::string& v) { d.binaryLength = GetLeadingInteger(v); }},
    {"/Registry", ValueKind::String, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.registry = BAnsiStr(v); }},
    {"/Ordering", ValueKind::String, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.ordering = BAnsiStr(v); }},
    {"/Supplement", ValueKind::Integer, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.supplement = BAnsiStr(v); }},
    {"/Notice", ValueKind::String, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.notice = BAnsiStr(v); }},
    {"/FullName", ValueKind::String, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.m_header.fullName = BAnsiStr(v); }},
    {"/FontName", ValueKind::Name, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.SubFont().FontName = BAnsiStr(NameOf(v)); }},
    {"/lenIV", ValueKind::Integer, true, Listing::Unreadable, [](BCIDDriver& d, const std::string& v) { d.SetLenIV(v); }},
    {"/BlueValues", ValueKind::Array, true, Listing::Unkept, [](BCIDDriver& d, const std::string& v) { d.SetBlueValues(v); }},
    {"/BlueScale", ValueKind::Number, true, Listing::Unkept, [](BCIDDriver& d, const std::string& v) { d.SetBlueScale(v); }},
    {"/StdHW", ValueKind::Array, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.SetFirstOfArray("/StdHW", &TOlSubFont::StdHW, v.c_str()); }},
    {"/StdVW", ValueKind::Array, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.SetFirstOfArray("/StdVW", &TOlSubFont::StdVW, v.c_str()); }},
    {"/StemSnapH", ValueKind::Array, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.SetFirstOfArray("/StemSnapH", &TOlSubFont::StemSnapH, v.c_str()); }},
    {"/StemSnapV", ValueKind::Array, true, Listing::Unkept,
     [](BCIDDriver& d, const std::string& v) { d.SetFirstOfArray("/StemSnapV", &TOlSubFont::StemSnapV, v.c_str()); }},
    {"/SubrMapOffset", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.SubFont().SubrMapOffset = GetLeadingInteger(v); }},
    {"/SDBytes", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.SubFont().SDBytes = GetLeadingInteger(v); }},
    {"/SubrCount", ValueKind::Integer, true, Listing::Unreadable,
     [](BCIDDriver& d, const std::string& v) { d.SubFont().SubrCount = GetLeadingInteger(v); }},
};
// clang-format on

namespace
{
bool IsOfKind(std::string_view value, auto kind)
{
    using Kind = decltype(kind);
    switch (kind)
    {
    case Kind::Integer:
        return IsPsInteger(value);
    case Kind::Number:
        return IsPsNumber(value);
    case Kind::Name:
        return value.size() > 1 && value[0] == '/' && value[1] != '/';
    case Kind::String:
        return value.starts_with('(') && value.ends_with(')');
    case Kind::Array:
        return value.starts_with('[') && value.ends_with(']');
    }
    return false;
}
} // namespace

void BCIDDriver::BeginValue(std::string_view key, int state)
{
    m_entry = &*std::ranges::find(kEntries, key, &Entry::key);
    m_entryLine = lineno();
    m_resumeState = state;
    m_value.clear();
    m_arrayDepth = 0;
}

void BCIDDriver::AddValueSpace()
{
    // Inside an array the text is kept as it stands, but for line ends and comments, which become one blank.
    if (!InValueArray())
        return;
    const std::string_view space = Match();
    m_value += space.find_first_not_of(" \t") == std::string_view::npos ? space : " ";
}

void BCIDDriver::OpenValueArray()
{
    m_value += '[';
    ++m_arrayDepth;
}

bool BCIDDriver::CloseValueArray()
{
    m_value += ']';
    return --m_arrayDepth == 0;
}

void BCIDDriver::SetValueToken()
{
    m_value = Match();
}

void BCIDDriver::AddValueToken()
{
    m_value += Match();
}

void BCIDDriver::TakeValue(bool defined)
{
    const Entry& entry = *std::exchange(m_entry, nullptr);
    if (InValueArray() || !IsOfKind(m_value, entry.kind) || (entry.needsDef && !defined))
    {
        std::vector<std::string>& list = entry.listing == Listing::Unreadable ? unreadable : unkept;
        if (entry.listing != Listing::None && list.size() < kMaxListed)
            list.push_back("line " + std::to_string(m_entryLine) + ": " + std::string(entry.key) + " " +
                           std::string(TrimPs(std::string_view(m_value).substr(0, kMaxQuotedLength))));
        return;
    }
    entry.take(*this, m_value);
}

void BCIDDriver::BeginString(int state)
{
    m_stringState = state;
    m_stringDepth = 1;
    m_string = "(";
}

void BCIDDriver::OpenString()
{
    m_string += '(';
    ++m_stringDepth;
}

void BCIDDriver::AddStringText()
{
    m_string += Match();
}

bool BCIDDriver::CloseString()
{
    m_string += ')';
    return --m_stringDepth == 0;
}

int BCIDDriver::EndString(int valueState, int afterValue)
{
    if (m_stringState != valueState)
        return m_stringState;
    m_value = std::move(m_string);
    return afterValue;
}

void BCIDDriver::SetFirstOfArray(std::string_view key, int TOlSubFont::*width, const char* text)
{
    // An array that the format forbids leaves the writer's own width, as one that the font lacks does.
    BAnsiStr array;
    GetBracketText(text, array);
    const std::vector<std::string_view> numbers = SplitPsWords(array.View());
    if (!AllowsNumbers(key, numbers))
        return;
    const double first = numbers.empty() ? 0 : std::trunc(GetLeadingReal(numbers.front()));
    if (std::abs(first) <= std::numeric_limits<int>::max())
        SubFont().*width = static_cast<int>(first);
}

void BCIDDriver::BeginSubFont()
{
    m_subFonts.Emplace().lenIVOmitted = true;
}

void BCIDDriver::SetLenIV(const std::string& value)
{
    SubFont().lenIV = GetLeadingInteger(value);
    SubFont().lenIVOmitted = false;
}

void BCIDDriver::SetBlueValues(const std::string& text)
{
    // The numbers are written again as they stand, so anything else could change the program of a saved font.
    BAnsiStr numbers = SubFont().BlueValues;
    GetBracketText(text.c_str(), numbers);
    if (IsPsNumberList(numbers.View()))
        SubFont().BlueValues = numbers;
}

void BCIDDriver::SetBlueScale(const std::string& number)
{
    const double scale = IsSoundPsNumber(number) ? GetLeadingReal(number) : 0;
    SubFont().BlueScale = scale > 0 ? scale : TOlSubFont::kDefaultBlueScale;
}

void BCIDDriver::CollectOtherSubrs()
{
    if (m_otherSubrs.size() < kMaxOtherSubrsLength)
        m_otherSubrs += Match();
}

void BCIDDriver::EndOtherSubrs()
{
    m_otherSubrs += ']';
    GetBracketText(m_otherSubrs.c_str(), SubFont().OtherSubrs);
}

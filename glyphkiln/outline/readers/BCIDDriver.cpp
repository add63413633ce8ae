/*
 * Stores the values that the scanner finds in the clear text of a CIDFont. A table gives for each
 * key the kind of value it takes, whether a "def" must follow, where a bad value is listed and how
 * a good one is stored. `BeginValue` picks the table row and starts the scanner on the value;
 * `TakeValue` then judges the collected text and stores or lists it. Values of a sub-font go to
 * the last one in the array, so `BeginSubFont` must run before the first of them.
 */
#include "glyphkiln/outline/readers/BCIDDriver.h"

#include "glyphkiln/outline/readers/PrivateHints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
using namespace std::string_view_literals;

// Tested before a token is added, so the collected text can pass this limit by the length of its
// last token.
constexpr std::size_t kMaxOtherSubrsLength = 65535;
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

void BCIDDriver::BeginValue(std::string_view key, int state)
{
    // The key must stand in `kEntries` exactly as written there, slash or parentheses included,
    // because the result of the search is used directly.
    m_entry = &*std::ranges::find(kEntries, key, &Entry::key);
    StartValue(state);
}

void BCIDDriver::TakeValue(bool defined)
{
    // Clears the pending entry before anything else, so each call needs a `BeginValue` of its own
    // before it.
    const Entry& entry = *std::exchange(m_entry, nullptr);
    // A value is refused while its array is still open, when it is of another kind than the key
    // takes, or when a required "def" is missing. "/CIDCount 8000" without "def" is thus listed in
    // `unreadable`, while "/FDArray 2 array" is accepted, since its row asks for no "def".
    if (InValueArray() || !IsPsValueOf(m_value, entry.kind) || (entry.needsDef && !defined))
    {
        if (entry.listing != Listing::None)
            ListEntry(entry.listing == Listing::Unreadable ? unreadable : unkept, m_valueLine, entry.key, m_value);
        return;
    }
    entry.take(*this, m_value);
}

void BCIDDriver::SetFirstOfArray(std::string_view key, int TOlSubFont::*width, const char* text)
{
    // An array that the format forbids leaves the writer's own width, as one that the font lacks does.
    BAnsiStr array;
    GetBracketText(text, array);
    const std::vector<std::string_view> numbers = SplitPsWords(array.View());
    if (!AllowsNumbers(key, numbers))
        return;
    // The fraction is cut off, not rounded: a first number of 68.9 gives 68. An empty array that
    // the format allows gives 0.
    const double first = numbers.empty() ? 0 : std::trunc(GetLeadingReal(numbers.front()));
    // Converting a double that an int cannot hold is undefined, so the range is tested first; a
    // number outside it leaves the field unchanged.
    if (std::abs(first) <= std::numeric_limits<int>::max())
        SubFont().*width = static_cast<int>(first);
}

// The flag starts as true for every new sub-font and stays so unless a "/lenIV" is read for it.
void BCIDDriver::BeginSubFont()
{
    m_subFonts.Emplace().lenIVOmitted = true;
}

// The flag changes along with the number, so a "/lenIV" that was written can be told from one left
// out, even if both mean the same number.
void BCIDDriver::SetLenIV(const std::string& value)
{
    SubFont().lenIV = GetLeadingInteger(value);
    SubFont().lenIVOmitted = false;
}

void BCIDDriver::SetBlueValues(const std::string& text)
{
    // The numbers are written again as they stand, so anything else could change the program of a saved font.
    BAnsiStr numbers = SubFont().BlueValues;
    // `numbers` starts as the present values, so they survive if no bracketed text is copied over
    // them.
    GetBracketText(text.c_str(), numbers);
    if (IsPsNumberList(numbers.View()))
        SubFont().BlueValues = numbers;
}

void BCIDDriver::SetBlueScale(const std::string& number)
{
    // Unlike the other setters, this one does not keep the old value on bad input: a malformed
    // number, zero or a negative one all set the default scale.
    const double scale = IsSoundPsNumber(number) ? GetLeadingReal(number) : 0;
    SubFont().BlueScale = scale > 0 ? scale : TOlSubFont::kDefaultBlueScale;
}

// Appends the scanner's current token. Once the limit is reached, further tokens are dropped
// without a note.
void BCIDDriver::CollectOtherSubrs()
{
    if (m_otherSubrs.size() < kMaxOtherSubrsLength)
        m_otherSubrs += Match();
}

void BCIDDriver::EndOtherSubrs()
{
    // The closing bracket is added here, so the text has an end for `GetBracketText` even when the
    // limit cut it short.
    m_otherSubrs += ']';
    GetBracketText(m_otherSubrs.c_str(), SubFont().OtherSubrs);
}

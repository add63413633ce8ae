/*
 * Stores the values that the scanner finds in a Type 1 header, or lists them as unkept. An
 * ordinary entry takes two calls: one looks up its key in a table and remembers it, the next
 * checks the value against the kind in the table and runs the entry's setter. An encoding array
 * leaves this path: it drops the remembered entry and feeds its tokens one by one to a small state
 * machine, whose step, line and text live in members between calls.
 */
#include "glyphkiln/outline/readers/BPFBDriver.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace
{
constexpr int kEncodingSize = 256;
constexpr std::string_view kStandardEncoding = "StandardEncoding";

/// A code of the encoding array, in decimal or, as old fonts write it, with a radix: "8#101".
std::optional<int> ReadCharacterCode(std::string_view token)
{
    constexpr int kMinRadix = 2;
    constexpr int kMaxRadix = 36;

    // Stays negative for a token that is neither an integer nor has a '#', so the range test below
    // refuses it.
    int code = -1;
    if (IsPsInteger(token))
    {
        code = GetLeadingInteger(token);
    }
    else if (const std::size_t mark = token.find('#'); mark != std::string_view::npos)
    {
        int radix = 0;
        const std::string_view digits = token.substr(mark + 1);
        const auto radixEnd = std::from_chars(token.data(), token.data() + mark, radix);
        const auto digitsEnd = std::from_chars(digits.data(), digits.data() + digits.size(), code, radix);
        if (radixEnd.ptr != token.data() + mark || radix < kMinRadix || radix > kMaxRadix || digits.empty() ||
            digitsEnd.ec != std::errc() || digitsEnd.ptr != digits.data() + digits.size())
            return std::nullopt;
    }
    // "8#101" arrives here as 65 and passes; "8#400" arrives as 256 and is refused.
    if (code < 0 || code >= kEncodingSize)
        return std::nullopt;
    return code;
}

/// A string as it stands, with its parentheses; any other object as the text that it is written with.
BAnsiStr TextOf(std::string_view value)
{
    // Only a literal name loses its first character: "/Bold" becomes "Bold", while "(Bold)" stays
    // whole.
    return BAnsiStr(IsPsLiteralName(value) ? value.substr(1) : value);
}
} // namespace

// clang-format off
const BPFBDriver::Entry BPFBDriver::kEntries[] = {
    {"/version", ValueKind::Text, [](BPFBDriver& d, const std::string& v) { d.m_header.version = TextOf(v); }},
    {"/Notice", ValueKind::Text, [](BPFBDriver& d, const std::string& v) { d.m_header.notice = TextOf(v); }},
    {"/FullName", ValueKind::Text, [](BPFBDriver& d, const std::string& v) { d.m_header.fullName = TextOf(v); }},
    {"/FamilyName", ValueKind::Text, [](BPFBDriver& d, const std::string& v) { d.m_header.familyName = TextOf(v); }},
    {"/FontName", ValueKind::Name, [](BPFBDriver& d, const std::string& v) { d.m_header.fontName = TextOf(v); }},
    {"/Weight", ValueKind::Text, [](BPFBDriver& d, const std::string& v) { d.m_header.weight = TextOf(v); }},
    {"/ItalicAngle", ValueKind::Number,
     [](BPFBDriver& d, const std::string& v) { d.m_header.italicAngle = GetLeadingReal(v); }},
    {"/isFixedPitch", ValueKind::Boolean,
     [](BPFBDriver& d, const std::string& v) { d.m_header.fixedPitch = v == "true"; }},
    {"/UniqueID", ValueKind::Integer,
     [](BPFBDriver& d, const std::string& v) { d.m_header.uniqueID = GetLeadingInteger(v); }},
    {"/Encoding", ValueKind::Encoding, [](BPFBDriver& d, const std::string& v) { d.SetEncodingName(v); }},
};
// clang-format on

void BPFBDriver::BeginValue(std::string_view key, int state)
{
    // The key has to be one of the table's, since the result of the search is dereferenced without
    // a test. A key that the grammar passes here therefore needs a row in `kEntries`.
    m_entry = &*std::ranges::find(kEntries, key, &Entry::key);
    StartValue(state);
}

void BPFBDriver::TakeValue(bool defined)
{
    // Needs a `BeginValue` before it. The entry is released at once, so one key takes one value.
    const Entry& entry = *std::exchange(m_entry, nullptr);
    if (InValueArray() || !IsPsValueOf(m_value, entry.kind) || !defined)
        ListEntry(m_header.unkept, m_valueLine, entry.key, m_value);
    else
        entry.take(*this, m_value);
}

void BPFBDriver::SetCreationDate()
{
    m_header.creationDate = CommentValue();
}

void BPFBDriver::SetEncodingName(const std::string& name)
{
    // A save writes the standard encoding or an array of its own, and nothing else in place of another name.
    m_header.encodingName = BAnsiStr(name);
    // Another name stays in the field and is listed as well.
    if (name != kStandardEncoding)
        ListEntry(m_header.unkept, m_valueLine, "/Encoding", name);
}

bool BPFBDriver::BeginEncodingArray()
{
    // Relies on the entry that `BeginValue` has set; at this point `m_value` holds the count
    // before "array".
    if (m_entry->kind != ValueKind::Encoding || !IsPsInteger(m_value))
        return false;
    // The array takes the place of a single value, so `TakeValue` must not follow for this key.
    m_entry = nullptr;
    encodingSize = GetLeadingInteger(m_value);
    m_header.encoding.clear();
    m_entryStep = 0;
    return true;
}

// An entry is "dup code /name put". Other tokens, such as those of the loop that fills the array with ".notdef",
// stand between entries.
bool BPFBDriver::TakeEncodingToken(std::string_view token)
{
    constexpr std::string_view kDup = "dup";
    constexpr std::string_view kPut = "put";
    constexpr std::string_view kDef = "def";

    // Between entries only "dup" and "def" matter. A "dup" straight after another starts the entry
    // again, with its own line, and the first is not listed.
    if (m_entryStep == 0 || (m_entryStep == 1 && token == kDup))
    {
        if (token == kDup)
        {
            m_entryStep = 1;
            m_entryLine = lineno();
            m_entryText = kDup;
        }
        return token == kDef;
    }

    // Collects the entry as it is read, so that a refusal can show it up to and including the
    // token that did not fit.
    m_entryText += ' ';
    m_entryText += token;
    bool taken = false;
    // For "dup 65 /A put", 65 is taken at step 1, "/A" at step 2, and "put" at step 3 stores "A"
    // under 65 and returns to step 0. A later entry for the same code replaces the earlier one.
    switch (m_entryStep)
    {
    case 1:
        if (const std::optional<int> code = ReadCharacterCode(token))
        {
            m_entryCode = *code;
            taken = true;
        }
        break;
    case 2:
        if (IsPsLiteralName(token))
        {
            m_entryName = token.substr(1);
            taken = true;
        }
        break;
    default:
        if (token == kPut)
        {
            m_header.encoding[m_entryCode] = m_entryName;
            m_entryStep = 0;
            return false;
        }
        break;
    }
    if (taken)
    {
        ++m_entryStep;
        return false;
    }
    // A token out of place gives up the entry but not the array. If that token is "def", the array
    // still ends here, or the scan would take the rest of the header for encoding tokens.
    RefuseEncodingEntry();
    return token == kDef;
}

void BPFBDriver::EndEncoding()
{
    // Lists an entry that was left half read. After a refusal the step is already 0, so nothing is
    // listed twice.
    if (m_entryStep != 0)
        RefuseEncodingEntry();
}

void BPFBDriver::RefuseEncodingEntry()
{
    ListEntry(m_header.unkept, m_entryLine, "/Encoding", m_entryText);
    m_entryStep = 0;
}

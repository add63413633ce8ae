/*
 * Builds the contents of a CMap or rearranged font from the scanner's tokens. Inside a block,
 * codes gather in `m_entry` until the count for that block is reached, and then become a code
 * space or CID range. Outside the blocks, `m_headerStep` leads each known key through its value to
 * its "def", with the system information as a nested level. Whatever does not fit is noted in the
 * loader with its line and first tokens, and reading goes on after it. `BeginBlock` closes the
 * header before a block's entries start.
 */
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

// With one code, the first and last code of the entry are the same, so "<8140> 633" becomes a
// range from 8140 to 8140.
constexpr std::size_t CodesPerEntry(CMapBlock block)
{
    return block == CMapBlock::CIDChar ? 1 : 2;
}

// Such an entry is complete at its number; a code space entry is complete at its second code.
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
    // "<8 1 4>" gives the digits "814", then "8140", which is two bytes.
    if (digits.size() % 2 != 0)
        digits += '0';
    Code code{.bytes = static_cast<int>(digits.size() / 2)};
    // A longer code keeps its byte count, so its length still reaches the loader although its
    // value stays -1.
    if (code.bytes <= kMaxCodeBytes)
    {
        // Parsed as unsigned because codes from 80000000 up do not fit an int; the cast then makes
        // them negative. "<>" has no digits and gives value 0 with 0 bytes.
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
        // A blank is written only when another character follows, so white space at the end of a
        // token leaves nothing behind.
        if (!white && blank)
            text += ' ';
        if (!white)
            text += c;
        blank = white;
    }
}

CMapKey KeyOf(std::string_view name)
{
    static constexpr std::pair<std::string_view, CMapKey> kKeys[] = {
        {"/CMapName", CMapKey::CMapName},     {"/CMapVersion", CMapKey::CMapVersion},
        {"/CMapType", CMapKey::CMapType},     {"/XUID", CMapKey::XUID},
        {"/WMode", CMapKey::WMode},           {"/CIDSystemInfo", CMapKey::CIDSystemInfo},
        {"/Registry", CMapKey::Registry},     {"/Ordering", CMapKey::Ordering},
        {"/Supplement", CMapKey::Supplement},
    };
    const auto found = std::ranges::find(kKeys, name, &std::pair<std::string_view, CMapKey>::first);
    return found == std::end(kKeys) ? CMapKey::None : found->second;
}

/// The keys of the system information, which only it holds.
bool IsInfoKey(CMapKey key)
{
    return key == CMapKey::Registry || key == CMapKey::Ordering || key == CMapKey::Supplement;
}

// "<<" maps to a single '>' because the stack of closers keeps one character for each opener. A
// null character means that the token opens nothing.
char CloserOf(std::string_view opener)
{
    return opener == "[" ? ']' : opener == "{" ? '}' : opener == "<<" ? '>' : '\0';
}

/// The tokens of an array, dictionary or procedure, one blank apart, as the writer spaces them: "[116 1 2]".
void AppendValueToken(std::string& value, std::string_view token, bool closes)
{
    if (!value.empty() && !closes && !value.ends_with('[') && !value.ends_with('{') && !value.ends_with("<<"))
        value += ' ';
    if (closes && value.ends_with(' '))
        value.pop_back();
    value += token;
}
} // namespace

void BCMapDriver::AddHeaderItem(const char* comment)
{
    const std::string_view text = TrimPsRight(comment);
    if (commentsEnded || text.empty())
        return;

    TCMapHeaderItem& item = m_loader.headerItems.Emplace();
    // Without a colon, `find` returns the largest size, which fails this test just as a key of
    // more than 998 characters does; the whole comment then becomes the value. "Title: abc" gives
    // the key "Title" and the value "abc".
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
    // The order of these calls matters: `m_component` is an index into this list.
    m_loader.components.Emplace().name = BAnsiStr(TrimPs(line));
}

void BCMapDriver::BeginBlock(CMapBlock block)
{
    // Must come before the block's first entry, so that a header entry still open is noted instead
    // of continuing after the block.
    EndHeader();
    m_block = block;
    m_entry = {};
}

void BCMapDriver::AddToEntry()
{
    if (m_entry.text.empty())
        m_entry.line = lineno() - static_cast<int>(std::ranges::count(Match(), '\n'));
    // Both the token and the moment to stop adding are limited, so the text stays short but can
    // pass 40 characters by one token. The codes themselves are read from the full token.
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
    // No CID follows in a code space block, so the entry is stored here at its second code.
    if (!EndsWithCID(m_block) && m_entry.codes.size() == CodesPerEntry(m_block))
        AddCodeSpaceRange();
}

void BCMapDriver::TakeEntryCID()
{
    // A number that comes before all codes are there, or anywhere in a code space block, spoils
    // the entry.
    if (m_entry.codes.size() != CodesPerEntry(m_block) || !EndsWithCID(m_block))
        return NotRead();

    AddToEntry();
    AddRange(GetLeadingInteger(Match()));
}

void BCMapDriver::EndBlock()
{
    // The block ended in the middle of an entry; what was read of it is noted, not stored.
    if (!m_entry.text.empty())
        DropEntry();
}

void BCMapDriver::NotRead()
{
    // The unexpected token is added first, so that the note shows it and has a line even when it
    // is the entry's only token.
    AddToEntry();
    DropEntry();
}

void BCMapDriver::DropEntry()
{
    NoteNotRead(m_entry.line, m_entry.text);
    m_entry = {};
}

void BCMapDriver::NoteNotRead(int line, const std::string& text)
{
    // From the hundredth note on, further ones are dropped silently, so a full list may not be
    // complete.
    if (m_loader.notRead.size() < kMaxNotRead)
        m_loader.notRead.push_back("line " + std::to_string(line) + ": " + text);
}

BCMapDriver::Entry BCMapDriver::FinishEntry()
{
    constexpr int kShortCodeBytes = 2;

    // Emptying `m_entry` lets the next token start a new entry. At least one code must have been
    // read, since the maximum below needs a non-empty list; the callers make sure of it by
    // counting codes first.
    Entry entry = std::exchange(m_entry, {});
    m_loader.codeLengths.insert(entry.codeBytes.begin(), entry.codeBytes.end());
    if (std::ranges::max(entry.codeBytes) > kShortCodeBytes)
        m_loader.longCodes.push_back(entry.text);
    return entry;
}

void BCMapDriver::AddCodeSpaceRange()
{
    const Entry entry = FinishEntry();
    // Keyed by the low code, so a later range with the same start replaces the earlier end.
    m_loader.codeSpace[entry.codes.front()] = entry.codes.back();
}

void BCMapDriver::AddRange(int cid)
{
    const Entry entry = FinishEntry();
    TCMapCIDRange range;
    range.low = entry.codes.front();
    range.high = entry.codes.back();
    range.cid = cid;

    // In a rearranged font the range belongs to the current component, and is dropped when there
    // is none. The test for zero is needed because `std::cmp_less` also holds for -1.
    if (!rearranged)
        m_loader.codeRanges.Put(range.low, range);
    else if (m_component >= 0 && std::cmp_less(m_component, m_loader.components.size()))
        m_loader.components[m_component]->ranges.Put(range.low, range);
}

void BCMapDriver::TakeHeaderString()
{
    const std::string_view string = StringText();
    // The token must still have both parentheses here, since one character is cut from each end.
    TakeHeaderToken(PsToken::String, string.substr(1, string.size() - 2));
}

void BCMapDriver::TakeHeaderToken(PsToken kind)
{
    TakeHeaderToken(kind, Match());
}

// Handles one token by the current step. For "/WMode 1 def" the name starts the entry, "1"
// completes the value and moves on to `Def`, and "def" stores it and returns to `Between`.
void BCMapDriver::TakeHeaderToken(PsToken kind, std::string_view text)
{
    if (StartsHeaderEntry(kind, text))
        return;
    ShowInHeaderEntry(kind, text);

    const bool isDef = kind == PsToken::Word && text == "def";
    // What only restricts access to the value, as the CIDFont and Type 1 readers take it too.
    const bool isAccess = kind == PsToken::Word && (text == "readonly" || text == "noaccess" || text == "executeonly");
    // A case that accepts the token returns; one that breaks out of the switch reaches the end,
    // where the whole entry is noted as not read.
    switch (m_headerStep)
    {
    case HeaderStep::Value:
        return AddToHeaderValue(kind, text);
    case HeaderStep::Def:
        if (isDef)
            return TakeHeaderValue();
        if (isAccess)
            return;
        break;
    case HeaderStep::InfoForm:
        if (TakeInfoFormToken(kind, text))
            return;
        break;
    case HeaderStep::InfoEntries:
        if (kind == PsToken::Word && text == "end")
        {
            m_headerStep = HeaderStep::InfoDef;
            return;
        }
        break;
    case HeaderStep::InfoLiteral:
        if (kind == PsToken::Delimiter && text == ">>")
        {
            m_headerStep = HeaderStep::InfoDef;
            return;
        }
        break;
    case HeaderStep::InfoDef:
        if (isAccess)
            return;
        if (isDef)
        {
            m_headerStep = HeaderStep::Between;
            m_header = {};
            return;
        }
        break;
    case HeaderStep::Between:
        break;
    }
    HeaderEntryNotRead();
}

bool BCMapDriver::StartsHeaderEntry(PsToken kind, std::string_view text)
{
    const CMapKey key = kind == PsToken::Name ? KeyOf(text) : CMapKey::None;
    switch (m_headerStep)
    {
    case HeaderStep::Between:
        // What else the header defines is not kept.
        if (key != CMapKey::None && !IsInfoKey(key))
            StartHeaderEntry(key, HeaderStep::Between, text);
        // Between entries every token is used up here, known or not, so other definitions pass
        // without a note. So do "/Registry", "/Ordering" and "/Supplement" outside the system
        // information.
        return true;
    case HeaderStep::InfoEntries:
    case HeaderStep::InfoLiteral:
        if (!IsInfoKey(key))
            return false;
        // The current step is handed over as the one to return to, because starting the entry
        // overwrites it.
        StartHeaderEntry(key, m_headerStep, text);
        return true;
    default:
        return false;
    }
}

void BCMapDriver::ShowInHeaderEntry(PsToken kind, std::string_view text)
{
    // Also empty inside the system information after one of its entries was stored, since that
    // clears `m_header`; the note then starts at the next token.
    if (m_header.shown.empty())
    {
        const auto lines = static_cast<int>(std::ranges::count(text, '\n'));
        m_header.line = kind == PsToken::String ? StringLine() : lineno() - lines;
    }
    if (m_header.shown.size() < kMaxShownToken)
        AppendToken(m_header.shown, kind == PsToken::String ? "(" + std::string(text.substr(0, kMaxShownToken)) + ")"
                                                            : text.substr(0, kMaxShownToken));
}

bool BCMapDriver::TakeInfoFormToken(PsToken kind, std::string_view text)
{
    static constexpr std::string_view kDictBegin[] = {"", "dict", "dup", "begin"};
    if (m_header.formTokens == 0 && kind == PsToken::Delimiter && text == "<<")
    {
        m_headerStep = HeaderStep::InfoLiteral;
        return true;
    }
    const int at = m_header.formTokens;
    // The first token may be any integer, as in "3 dict dup begin"; the other three must match the
    // list in order. The fourth match changes the step, so the index never passes the end.
    if (kind != PsToken::Word || !(at == 0 ? IsPsInteger(text) : text == kDictBegin[at]))
        return false;
    if (++m_header.formTokens == std::ssize(kDictBegin))
        m_headerStep = HeaderStep::InfoEntries;
    return true;
}

void BCMapDriver::StartHeaderEntry(CMapKey key, HeaderStep after, std::string_view name)
{
    m_header = {};
    m_header.key = key;
    m_header.line = lineno();
    m_header.after = after;
    AppendToken(m_header.shown, name);
    m_headerStep = key == CMapKey::CIDSystemInfo ? HeaderStep::InfoForm : HeaderStep::Value;
}

void BCMapDriver::AddToHeaderValue(PsToken kind, std::string_view text)
{
    HeaderEntry& entry = m_header;
    const bool first = !entry.valueStarted;
    entry.valueStarted = true;
    if (first)
        entry.kind = kind;

    bool closes = false;
    if (kind == PsToken::Delimiter)
    {
        if (const char closer = CloserOf(text))
        {
            // Every opener pushes its closer and only the innermost one may be closed, so "[ { ]"
            // ends the entry as not read.
            entry.closers += closer;
        }
        else if (entry.closers.empty() || entry.closers.back() != text.front())
        {
            return HeaderEntryNotRead();
        }
        else
        {
            entry.closers.pop_back();
            closes = true;
        }
    }

    // A value that is just a string is kept without parentheses; one inside an array or procedure
    // gets them back, so that it can be told from a word.
    if (first && kind == PsToken::String)
        entry.value = text;
    else if (entry.value.size() <= kMaxValueLength)
        AppendValueToken(entry.value, kind == PsToken::String ? "(" + std::string(text) + ")" : std::string(text),
                         closes);
    // An XUID that is too long merely stops growing, while its remaining tokens are still followed
    // to the closing bracket. For other keys the entry is given up.
    if (entry.value.size() > kMaxValueLength && entry.key != CMapKey::XUID)
        return HeaderEntryNotRead();

    if (!entry.closers.empty())
        return;
    // Between "<<" and ">>" no "def" follows a value, so it is stored as soon as its last
    // delimiter closes.
    if (entry.after == HeaderStep::InfoLiteral)
        TakeHeaderValue();
    else
        m_headerStep = HeaderStep::Def;
}

void BCMapDriver::TakeHeaderValue()
{
    const HeaderEntry& entry = m_header;
    const BAnsiStr value(entry.value);
    const bool integer = entry.kind == PsToken::Word && IsPsInteger(entry.value);
    const bool string = entry.kind == PsToken::String;
    // Each key checks the kind of its value before storing it; on a mismatch the loader keeps what
    // it had and the entry is noted.
    bool taken = true;
    switch (entry.key)
    {
    case CMapKey::CMapName:
        if ((taken = entry.kind == PsToken::Name))
            name = value;
        break;
    case CMapKey::CMapVersion:
        if ((taken = entry.kind == PsToken::Word && IsPsNumber(entry.value)))
            m_loader.version = value;
        break;
    case CMapKey::CMapType:
        if ((taken = integer))
            m_loader.cmapType = GetLeadingInteger(entry.value);
        break;
    case CMapKey::XUID:
        // One too long to keep is cut, and so loses its closing bracket: the writer makes an identifier of its own.
        if ((taken = entry.kind == PsToken::Delimiter && entry.value.starts_with('[')))
            m_loader.xuid = BAnsiStr(std::string_view(entry.value).substr(0, kMaxValueLength));
        break;
    case CMapKey::WMode:
        if ((taken = integer))
            m_loader.writingMode = GetLeadingInteger(entry.value);
        break;
    case CMapKey::Registry:
        if ((taken = string))
            m_loader.registry = value;
        break;
    case CMapKey::Ordering:
        if ((taken = string))
            m_loader.ordering = value;
        break;
    case CMapKey::Supplement:
        if ((taken = integer))
            m_loader.supplement = value;
        break;
    case CMapKey::CIDSystemInfo:
    case CMapKey::None:
        break;
    }
    if (!taken)
        return HeaderEntryNotRead();

    // `entry` refers to `m_header`, so the step to return to has to be read before the header is
    // cleared.
    m_headerStep = entry.after;
    m_header = {};
}

void BCMapDriver::HeaderEntryNotRead()
{
    NoteNotRead(m_header.line, m_header.shown);
    // Goes back to `Between` even from inside the system information. After a bad "/Registry"
    // there, the "/Ordering" and "/Supplement" that follow are therefore passed over, as is the
    // closing "end def".
    m_headerStep = HeaderStep::Between;
    m_header = {};
}

void BCMapDriver::EndHeader()
{
    if (m_headerStep != HeaderStep::Between)
        HeaderEntryNotRead();
}

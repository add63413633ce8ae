/*
 * Assembles a Type 1 font from its readable source, replacing each charstring written as words in
 * braces with its length, the start command and encrypted bytes. `AssembleType1` copies the text
 * piece by piece, switches eexec encryption on and off, and picks up from the text the start
 * command and `m_lenIV`. `AssembleGlyph` does the same for a glyph in memory, so text that defines
 * the start command must be assembled before it. Both paths collect the code in `m_charString` and
 * finish in `EndCharString`.
 */
#include "glyphkiln/postscript/type1/Type1Assembler.h"

#include "glyphkiln/outline/readers/CharStringCode.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "glyphkiln/postscript/core/CharString.h"
#include "glyphkiln/postscript/core/GlyphPath.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace
{
// A longer line is handled in pieces of this size, and `NoteDefinition` sees one piece at a time.
constexpr std::size_t kMaxLineLength = 256;
constexpr std::size_t kMaxStartCommandLength = 15;
constexpr std::size_t kMaxCharStringSize = 65536;

[[noreturn]] void Fail(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    ThrowCoreError(message);
}

bool IsSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// Takes the next word off the front of the text; empty at its end.
std::string_view TakeToken(std::string_view& text)
{
    const char* const end = text.data() + text.size();
    const char* first = text.data();
    while (first != end && IsSpace(*first))
        ++first;
    const char* last = first;
    while (last != end && !IsSpace(*last))
        ++last;
    text = {last, end};
    // The word is a view into the source, which lets `ParseCharString` step back to the character
    // after a brace.
    return {first, last};
}

/// Digits with an optional sign; a value too large for an int stops at its limit.
std::optional<int> ParseNumber(std::string_view token)
{
    if (token.empty())
        return std::nullopt;

    const bool negative = token.front() == '-';
    std::int64_t value = 0;
    for (const char digit : token.substr(negative || token.front() == '+'))
    {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        // Capping at each digit keeps the 64-bit value from overflowing however long the number
        // is: "-3000000000" gives -2147483647.
        value = std::min<std::int64_t>(value * 10 + (digit - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}
} // namespace

void Type1Assembler::AssembleType1(std::string_view text)
{
    for (m_input = text; !m_input.empty();)
    {
        const auto [line, opensCharString] = ReadSourceLine();
        NoteDefinition(line);
        // The line goes out before the switch, so the eexec line itself stays plain and the
        // closefile line is still encrypted.
        m_output.OutputText(line);
        if (line == "currentfile eexec\n")
            m_output.BeginEexec();
        else if (Contains(line, "currentfile closefile"))
            m_output.EndEexec();
        if (opensCharString)
            ParseCharString();
    }
}

// Writes a line such as "/A 57 RD", the 57 bytes and "ND", without going through source text.
void Type1Assembler::AssembleGlyph(const TGlyph& glyph)
{
    m_output.OutputText("/");
    m_output.OutputText(glyph.psName);
    m_output.OutputText(" ");

    BeginCharString();
    CharStringCoder coder(m_charString);
    WalkCharString(glyph, coder);
    EndCharString();
    m_output.OutputText(" ND\n");
}

Type1Assembler::SourceLine Type1Assembler::ReadSourceLine()
{
    std::string_view line = m_input.substr(0, kMaxLineLength);
    if (const std::size_t end = line.find('\n'); end != std::string_view::npos)
        line = line.substr(0, end + 1);

    // A brace behind a percent sign belongs to a comment and opens nothing.
    const std::size_t brace = line.substr(0, line.find('%')).find('{');
    const bool opens = m_charStringMode && brace != std::string_view::npos;
    // With "dup 0 {" the caller gets "dup 0 " and the input continues just after the brace, where
    // `ParseCharString` takes over.
    m_input.remove_prefix(opens ? brace + 1 : line.size());
    return {opens ? line.substr(0, brace) : line, opens};
}

/// Looks for the three definitions that tell where the charstrings begin and how they are stored.
void Type1Assembler::NoteDefinition(std::string_view line)
{
    constexpr std::string_view kSubrs = "/Subrs";
    if (Contains(line, kSubrs) && line.size() > kSubrs.size() && IsSpace(line[kSubrs.size()]))
    {
        // Until this point braces enclose ordinary PostScript procedures and are copied unchanged.
        m_charStringMode = true;
    }
    else if (const std::size_t key = line.find("/lenIV"); key != std::string_view::npos)
    {
        line.remove_prefix(key);
        TakeToken(line);
        // The first word is the key itself. A value that is no number keeps the old setting, and
        // the floor of 0 matters because `EndCharString` adds it to an unsigned size.
        m_lenIV = std::max(ParseNumber(TakeToken(line)).value_or(m_lenIV), 0);
    }
    else if (const std::size_t body = line.find("string currentfile"); body != std::string_view::npos)
    {
        // The nearest slash before the match starts the name, so "/RD {string currentfile" gives
        // "RD".
        if (const std::size_t slash = line.rfind('/', body); slash != std::string_view::npos)
        {
            const std::string_view name = line.substr(slash + 1, kMaxStartCommandLength);
            m_startCommand = name.substr(0, name.find_first_of(" \t\n\v\f\r{"));
        }
    }
}

void Type1Assembler::BeginCharString()
{
    if (m_startCommand.empty())
        Fail("error: couldn't find charstring start command\n");
    m_charString.clear();
}

void Type1Assembler::ParseCharString()
{
    BeginCharString();
    // The end of the input closes the charstring as well as a brace does.
    for (std::string_view token; !(token = TakeToken(m_input)).empty();)
    {
        if (token.front() == '}')
        {
            // Whatever touches the brace goes back to the input, so "}ND" leaves "ND" for the next
            // line.
            m_input = {token.data() + 1, m_input.data() + m_input.size()};
            break;
        }
        // The rest of the comment is skipped up to its newline, or to the end of the input if
        // there is none.
        if (token.front() == '%')
            m_input.remove_prefix(std::min(m_input.find('\n'), m_input.size()));
        else
            PutCharStringToken(token);
    }
    EndCharString();
}

void Type1Assembler::PutCharStringToken(std::string_view token)
{
    if (const std::optional<int> number = ParseNumber(token))
        AppendCharStringNumber(m_charString, *number);
    else if (const TCharStringOperator* command = FindCharStringOperator(token))
        AppendCharStringOperator(m_charString, *command);
    else
        Fail("error: cannot use `" + std::string(token.substr(0, kMaxLineLength)) + "' in charstring\n");
}

void Type1Assembler::EndCharString()
{
    // The encrypted form begins with `m_lenIV` extra bytes, which count towards the limit.
    if (m_charString.size() + static_cast<std::size_t>(m_lenIV) > kMaxCharStringSize)
        Fail("error: charstring_buf full (" + std::to_string(kMaxCharStringSize - 1) + " bytes)\n");

    const Bytes stored = EncryptCharString(m_charString, m_lenIV);
    // The length is that of the stored bytes: 12 bytes of code with 4 extra ones give "16 RD ".
    // Exactly one space must follow the command, since the binary data starts right after it.
    m_output.OutputText(std::to_string(stored.size()) + ' ' + m_startCommand + ' ');
    m_output.OutputText(AsText(stored));
}

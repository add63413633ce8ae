#include "glyphkiln/postscript/type1/Type1Assembler.h"

#include "glyphkiln/outline/readers/CharStringCode.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/support/ByteWriter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace
{
constexpr std::size_t kMaxLineLength = 256;
constexpr std::size_t kMaxStartCommandLength = 15;
constexpr std::size_t kMaxCharStringSize = 65536;
constexpr int kDefaultLenIV = 4;
constexpr std::size_t kEexecPrefixSize = 4;

constexpr std::size_t kHexDigitsPerLine = 64;
constexpr int kTrailerLines = 8;

constexpr std::uint8_t kSegmentMarker = 0x80;
constexpr std::size_t kMaxSegmentSize = 131066;

enum SegmentType
{
    kTextSegment = 1,
    kBinarySegment = 2,
    kEndSegment = 3,
};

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
        value = std::min<std::int64_t>(value * 10 + (digit - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

/// Lays the clear and the encrypted sections of a font out as a file.
class FontFile
{
public:
    explicit FontFile(bool pfa) : m_pfa(pfa) {}

    void OutputText(std::string_view text) { m_section += text; }

    void BeginEexec()
    {
        FlushSection();
        m_eexec = true;
        m_section.assign(kEexecPrefixSize, '\0');
    }

    void EndEexec()
    {
        FlushSection();
        m_eexec = false;
        if (m_pfa)
            m_section += '\n';
        for (int line = 0; line < kTrailerLines; ++line)
            m_section.append(kHexDigitsPerLine, '0') += '\n';
    }

    Bytes Finish()
    {
        FlushSection();
        if (!m_pfa)
        {
            m_file.U8(kSegmentMarker);
            m_file.U8(kEndSegment);
        }
        return m_file.Release();
    }

private:
    void FlushSection()
    {
        if (m_eexec)
        {
            Type1Cipher cipher = Type1Cipher::Eexec();
            for (char& byte : m_section)
                byte = static_cast<char>(cipher.Encrypt(static_cast<std::uint8_t>(byte)));
        }

        if (!m_pfa)
            WritePfbSegments(AsBytes(m_section));
        else if (m_eexec)
            WriteHexLines(AsBytes(m_section));
        else
            m_file.Text(m_section);
        m_section.clear();
    }

    void WritePfbSegments(ByteSpan bytes)
    {
        while (!bytes.empty())
        {
            const ByteSpan segment = bytes.first(std::min(bytes.size(), kMaxSegmentSize));
            m_file.U8(kSegmentMarker);
            m_file.U8(m_eexec ? kBinarySegment : kTextSegment);
            m_file.U32LE(segment.size());
            m_file.Append(segment);
            bytes = bytes.subspan(segment.size());
        }
    }

    void WriteHexLines(ByteSpan bytes)
    {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (i > 0 && 2 * i % kHexDigitsPerLine == 0)
                m_file.U8('\n');
            m_file.U8(kDigits[bytes[i] >> 4]);
            m_file.U8(kDigits[bytes[i] & 0x0F]);
        }
    }

    bool m_pfa;
    bool m_eexec = false;
    std::string m_section; ///< not yet encrypted
    ByteWriter m_file;
};

class Assembler
{
public:
    Assembler(std::string_view program, bool pfa) : m_input(program), m_output(pfa) {}

    Bytes Run()
    {
        while (!m_input.empty())
        {
            const auto [line, opensCharString] = ReadSourceLine();
            NoteDefinition(line);
            m_output.OutputText(line);
            if (line == "currentfile eexec\n")
                m_output.BeginEexec();
            else if (Contains(line, "currentfile closefile"))
                m_output.EndEexec();
            if (opensCharString)
                ParseCharString();
        }
        return m_output.Finish();
    }

private:
    struct SourceLine
    {
        std::string_view text;
        bool opensCharString = false; ///< it ended at a brace, which is not part of the text
    };

    SourceLine ReadSourceLine()
    {
        std::string_view line = m_input.substr(0, kMaxLineLength);
        if (const std::size_t end = line.find('\n'); end != std::string_view::npos)
            line = line.substr(0, end + 1);

        const std::size_t brace = line.substr(0, line.find('%')).find('{');
        const bool opens = m_charStringMode && brace != std::string_view::npos;
        m_input.remove_prefix(opens ? brace + 1 : line.size());
        return {opens ? line.substr(0, brace) : line, opens};
    }

    /// Looks for the three definitions that tell where the charstrings begin and how they are stored.
    void NoteDefinition(std::string_view line)
    {
        constexpr std::string_view kSubrs = "/Subrs";
        if (Contains(line, kSubrs) && line.size() > kSubrs.size() && IsSpace(line[kSubrs.size()]))
        {
            m_charStringMode = true;
        }
        else if (const std::size_t key = line.find("/lenIV"); key != std::string_view::npos)
        {
            line.remove_prefix(key);
            TakeToken(line);
            m_lenIV = std::max(ParseNumber(TakeToken(line)).value_or(m_lenIV), 0);
        }
        else if (const std::size_t body = line.find("string currentfile"); body != std::string_view::npos)
        {
            if (const std::size_t slash = line.rfind('/', body); slash != std::string_view::npos)
            {
                const std::string_view name = line.substr(slash + 1, kMaxStartCommandLength);
                m_startCommand = name.substr(0, name.find_first_of(" \t\n\v\f\r{"));
            }
        }
    }

    void ParseCharString()
    {
        if (m_startCommand.empty())
            Fail("error: couldn't find charstring start command\n");

        m_charString.clear();
        for (std::string_view token; !(token = TakeToken(m_input)).empty();)
        {
            if (token.front() == '}')
            {
                m_input = {token.data() + 1, m_input.data() + m_input.size()};
                break;
            }
            if (token.front() == '%')
                m_input.remove_prefix(std::min(m_input.find('\n'), m_input.size()));
            else
                PutCharStringToken(token);
        }
        EndCharString();
    }

    void PutCharStringToken(std::string_view token)
    {
        if (const std::optional<int> number = ParseNumber(token))
            AppendCharStringNumber(m_charString, *number);
        else if (const TCharStringOperator* command = FindCharStringOperator(token))
            AppendCharStringOperator(m_charString, *command);
        else
            Fail("error: cannot use `" + std::string(token.substr(0, kMaxLineLength)) + "' in charstring\n");
    }

    void EndCharString()
    {
        if (m_charString.size() + static_cast<std::size_t>(m_lenIV) > kMaxCharStringSize)
            Fail("error: charstring_buf full (" + std::to_string(kMaxCharStringSize - 1) + " bytes)\n");

        const Bytes stored = EncryptCharString(m_charString, m_lenIV);
        m_output.OutputText(std::to_string(stored.size()) + ' ' + m_startCommand + ' ');
        m_output.OutputText(AsText(stored));
    }

    std::string_view m_input;
    FontFile m_output;
    bool m_charStringMode = false; ///< from the Subrs on, every brace opens a charstring
    int m_lenIV = kDefaultLenIV;
    std::string m_startCommand;
    Bytes m_charString;
};
} // namespace

Bytes AssembleType1(std::string_view program, bool pfa)
{
    return Assembler(program, pfa).Run();
}

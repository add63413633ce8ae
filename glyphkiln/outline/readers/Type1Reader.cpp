/*
 * Takes a Type 1 font apart by scanning its text rather than running its PostScript.
 * `ReadType1Program` picks the PFB or the PFA path, and both end in the same two steps: the clear
 * text goes to `ReadHeader`, and the eexec bytes go through `ReadEexecSection`. There the section
 * is decrypted once, and a `PrivateReader` lifts out the binary strings, still in their own
 * encryption, before it looks up values in the text that remains. Several sections of one font add
 * to the same `TType1Private`.
 */
#include "glyphkiln/outline/readers/Type1Reader.h"

#include "glyphkiln/outline/readers/BMemStream.h"
#include "glyphkiln/outline/readers/BPFBDriver.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "glyphkiln/support/ByteReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace
{
constexpr auto kNotFound = std::string_view::npos;

constexpr std::uint8_t kSegmentMark = 0x80;
constexpr std::uint8_t kTextSegment = 1;
constexpr std::uint8_t kBinarySegment = 2;

/// The random bytes that start an eexec section.
constexpr std::size_t kEexecPrefixLength = 4;

TType1Header ReadHeader(std::string_view text)
{
    TType1Header header;
    std::string clearText = EndLinesWithLineFeed(text);
    std::ranges::replace(clearText, '\0', ' ');
    std::istringstream input = MakeScannerInput(clearText);
    BPFBDriver(&input, header).Scan();
    for (BAnsiStr* string : {&header.fullName, &header.familyName, &header.notice, &header.version, &header.weight})
        GetParenText(*string);
    return header;
}

/// Splits one decrypted eexec section into its binary strings and the text between them.
class PrivateReader
{
public:
    PrivateReader(ByteSpan plain, TType1Private& result) : m_in(plain), m_result(result) {}

    void Read()
    {
        m_in.Skip(kEexecPrefixLength);
        while (!m_in.AtEnd())
        {
            m_text += static_cast<char>(m_in.U8());
            if (m_text.ends_with("/Subrs"))
            {
                // The slash keeps `/OtherSubrs` from matching. In a font with several `/Subrs`
                // keys the last one sets the end.
                m_inCharStrings = false;
                m_subrsKeyEnd = m_text.size();
            }
            else if (m_text.ends_with("/CharStrings"))
            {
                m_inCharStrings = true;
            }
            else if (m_text.ends_with(" RD") || m_text.ends_with(" -|"))
            {
                ReadBinaryString();
            }
        }
        ReadLenIV();
        ReadOtherSubrs();
        ReadPrivateHints(m_text, m_result.hints);
    }

private:
    static constexpr std::size_t kReadCommandLength = 3;

    static std::string_view LastWord(std::string_view text, std::string_view separators)
    {
        text = TrimPsRight(text);
        return text.substr(text.find_last_of(separators) + 1);
    }

    // The text ends with "/name length RD" or "dup index length RD".
    void ReadBinaryString()
    {
        // Traced for `/A 57 RD `: `text` is `/A 57`, `lengthStart` is 3, the blank after RD is
        // skipped, 57 bytes are taken and the key is `A`. For `dup 5 23 RD ` the key is 5 and the
        // length 23.
        const std::string_view text = TrimPsRight({m_text.data(), m_text.size() - kReadCommandLength});
        std::size_t lengthStart = text.find_last_not_of("0123456789") + 1;
        // No digits stand before the command, so it is not a binary string and the scan goes on
        // unchanged.
        if (lengthStart == text.size())
            return;
        if (const std::string_view head = text.substr(0, lengthStart); head.ends_with('-') || head.ends_with('+'))
            --lengthStart;

        m_in.Skip(1);
        const ByteSpan bytes = m_in.Take(std::max(GetLeadingInteger(text.substr(lengthStart)), 0));
        const std::string_view key = LastWord(text.substr(0, lengthStart), "/ \t\r\n");

        // A synthetic font defines its subroutines twice, and the engine uses the first set.
        if (m_inCharStrings)
            m_result.charStrings.push_back({std::string(key), Bytes(bytes.begin(), bytes.end())});
        else
            m_result.subroutines.try_emplace(GetLeadingInteger(key), bytes.begin(), bytes.end());

        // Must come after the last use of `key` and `text`, which are views into `m_text`. The
        // length and the command give way to a fixed filler, and the bytes taken never enter the
        // text that is searched later.
        m_text.resize(lengthStart);
        m_text += "{\n\t0000000000\n}";
    }

    /// What follows the key and one separator.
    static std::optional<std::string_view> ValueOf(std::string_view text, std::string_view key)
    {
        // The first match counts. A key at the very end has no value, and the check keeps the
        // start of `substr` within the text.
        const std::size_t at = text.find(key);
        if (at == kNotFound || at + key.size() == text.size())
            return std::nullopt;
        return text.substr(at + key.size() + 1);
    }

    void ReadLenIV()
    {
        if (const auto value = ValueOf(m_text, "/lenIV"))
            m_result.lenIV = GetLeadingInteger(*value);
    }

    void ReadOtherSubrs()
    {
        // Procedures may hold brackets of their own, so the value runs to the last `]` ahead of
        // the `/Subrs` key. Without that key `m_subrsKeyEnd` is 0 and nothing is found.
        const auto value = ValueOf({m_text.data(), std::min(m_subrsKeyEnd, m_text.size())}, "/OtherSubrs");
        if (const std::size_t close = value ? value->rfind(']') : kNotFound; close != kNotFound)
            m_result.otherSubrs = BAnsiStr(value->substr(0, close + 1));
    }

    ByteReader m_in;
    TType1Private& m_result;
    std::string m_text;
    std::size_t m_subrsKeyEnd = 0;
    bool m_inCharStrings = false;
};

void ReadEexecSection(ByteSpan cipher, TType1Private& result)
{
    const Bytes plain = Type1Cipher::Eexec().Decrypt(cipher);
    PrivateReader(plain, result).Read();
}

TType1Program ReadPfb(ByteSpan font)
{
    TType1Program program;
    bool headerRead = false;
    BMemStream section;
    // Neighbouring binary segments are joined before decryption, since the key runs on from one to
    // the next. A text segment closes the section; only the first one is also the header.
    for (ByteReader in(font); in.U8() == kSegmentMark;)
    {
        const std::uint8_t type = in.U8();
        const ByteSpan segment = in.Take(in.U32LE());
        if (!in.Ok() || (type != kTextSegment && type != kBinarySegment))
            break;

        if (type == kBinarySegment)
        {
            section.Append(segment);
            continue;
        }
        if (!std::exchange(headerRead, true))
            program.header = ReadHeader(AsText(segment));
        ReadEexecSection(std::exchange(section, {}).Data(), program.privatePart);
    }
    // Takes a section that no text segment followed; otherwise `section` is empty by now.
    ReadEexecSection(section.Data(), program.privatePart);
    return program;
}

std::optional<std::uint8_t> HexDigit(char character)
{
    std::uint8_t value = 0;
    if (std::from_chars(&character, &character + 1, value, 16).ec != std::errc())
        return std::nullopt;
    return value;
}

/// An interpreter takes the section as binary when any of its first four characters is no hexadecimal digit.
bool IsHexSection(std::string_view section)
{
    return std::ranges::all_of(section.substr(0, kEexecPrefixLength), [](char c) { return HexDigit(c).has_value(); });
}

BMemStream DecodeHex(std::string_view text)
{
    BMemStream bytes;
    // -1 means that no digit waits for its partner. `4a 6F 1` gives 4A and 6F: other characters
    // are passed over and an odd last digit is lost.
    int high = -1;
    for (const char character : text)
    {
        const auto digit = HexDigit(character);
        if (digit && high < 0)
            high = *digit;
        else if (digit)
            bytes.Append(static_cast<std::uint8_t>(std::exchange(high, -1) << 4 | *digit));
    }
    return bytes;
}

TType1Program ReadPfa(std::string_view font)
{
    constexpr std::string_view kEexec = "eexec";

    TType1Program program;
    // Without `currentfile` the search starts at `npos` and finds nothing, so the program stays
    // empty.
    const std::size_t eexec = font.find(kEexec, font.find("currentfile"));
    if (eexec == kNotFound)
        return program;

    const std::size_t headerEnd = eexec + kEexec.size();
    program.header = ReadHeader(font.substr(0, headerEnd));

    const std::string_view section = TrimPsLeft(font.substr(headerEnd));
    if (IsHexSection(section))
        ReadEexecSection(DecodeHex(section).Data(), program.privatePart);
    else
        ReadEexecSection(AsBytes(section), program.privatePart);
    return program;
}
} // namespace

bool IsPfb(ByteSpan font)
{
    return font.size() >= 2 && font[0] == kSegmentMark && font[1] == kTextSegment;
}

TType1Program ReadType1Program(ByteSpan font)
{
    return IsPfb(font) ? ReadPfb(font) : ReadPfa(AsText(font));
}

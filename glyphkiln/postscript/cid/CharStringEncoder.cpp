/*
 * Turns glyphs, charstring text or single values into charstring bytes and appends them to a
 * stream. Each public method collects plain bytes in `m_plain`, then `_Flush` encrypts and hands
 * them over. The key lives on between calls, so pieces must be appended in their final order, and
 * `_Start` has to come before the first byte of a new charstring.
 */
#include "glyphkiln/postscript/cid/CharStringEncoder.h"

#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/core/CharString.h"

#include <algorithm>

namespace
{
// Takes digits after at most one sign: "-12" passes, "1.5" does not. The word must not be empty,
// since its first character is read unchecked.
bool IsNumber(std::string_view word)
{
    const std::size_t signLength = word.front() == '-' || word.front() == '+' ? 1 : 0;
    return word.find_first_not_of("0123456789", signLength) == std::string_view::npos;
}
} // namespace

void CharStringEncoder::EncodeGlyph(BMemStream& stream, const TGlyph& glyph, int lenIV)
{
    _Start(lenIV);
    CharStringCoder coder(m_plain);
    WalkCharString(glyph, coder);
    _Flush(stream);
}

void CharStringEncoder::AssembleCharString(BMemStream& stream, std::string_view text, bool first)
{
    if (first)
        _Start(1);

    while (!(text = TrimPsLeft(text)).empty())
    {
        const std::string_view word = text.substr(0, text.find_first_of(" \t\r\n"));
        text.remove_prefix(word.size());
        if (IsNumber(word))
            AppendCharStringNumber(m_plain, GetLeadingInteger(word));
        else if (const TCharStringOperator* command = FindCharStringOperator(word))
            AppendCharStringOperator(m_plain, *command);
    }
    _Flush(stream);
}

void CharStringEncoder::EncodeCharStringNumber(BMemStream& stream, int value)
{
    AppendCharStringNumber(m_plain, value);
    _Flush(stream);
}

void CharStringEncoder::EncryptCharStringByte(BMemStream& stream, std::uint8_t plain)
{
    m_plain.push_back(plain);
    _Flush(stream);
}

void CharStringEncoder::AppendCurveTo(BMemStream& stream, int dx1, int dy1, int dx2, int dy2, int dx3, int dy3)
{
    CharStringCoder coder(m_plain);
    WriteCurveTo(coder, {dx1, dy1}, {dx2, dy2}, {dx3, dy3});
    _Flush(stream);
}

// Resets the key and fills `m_plain` with `lenIV` zero bytes, which are encrypted ahead of the
// commands. A `lenIV` of 4 gives four of them; -1 gives none and turns encryption off until the
// next start.
void CharStringEncoder::_Start(int lenIV)
{
    m_cipher = Type1Cipher::CharString();
    m_encrypts = lenIV >= 0;
    m_plain.assign(static_cast<std::size_t>(std::max(lenIV, 0)), 0);
}

void CharStringEncoder::_Flush(BMemStream& stream)
{
    if (m_encrypts)
    {
        // A local key stays in a register; the member could be any of the bytes, for all the compiler knows.
        Type1Cipher cipher = m_cipher;
        for (std::uint8_t& byte : m_plain)
            byte = cipher.Encrypt(byte);
        m_cipher = cipher;
    }
    stream.Append(m_plain);
    // Emptied so that the next piece does not send these bytes again.
    m_plain.clear();
}

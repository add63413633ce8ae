#pragma once

#include "glyphkiln/outline/readers/BMemStream.h"
#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "glyphkiln/postscript/core/TGlyph.h"

/// Appends encrypted charstrings to a stream, whole or piece by piece. It holds the running key of the latest one.
class CharStringEncoder
{
public:
    /// The glyph's whole charstring. Its path must have been through `CleanUpPath`. A negative `lenIV` means that the
    /// font does not encrypt its charstrings.
    void EncodeGlyph(BMemStream& stream, const TGlyph& glyph, int lenIV);

    /// Numbers and commands, parted by white space; any other word is skipped. `first` starts a new charstring, with a
    /// lenIV of 1.
    void AssembleCharString(BMemStream& stream, std::string_view text, bool first);

    void EncodeCharStringNumber(BMemStream& stream, int value);
    void EncryptCharStringByte(BMemStream& stream, std::uint8_t plain);

    /// One curve, given by the steps from each of its points to the next, in the shortest command that draws it.
    void AppendCurveTo(BMemStream& stream, int dx1, int dy1, int dx2, int dy2, int dx3, int dy3);

private:
    void _Start(int lenIV);
    void _Flush(BMemStream& stream);

    Type1Cipher m_cipher = Type1Cipher::CharString();
    bool m_encrypts = true;
    Bytes m_plain; ///< what has not gone to the stream yet
};

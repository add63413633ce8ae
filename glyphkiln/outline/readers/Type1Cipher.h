#pragma once

#include "glyphkiln/support/Bytes.h"

#include <cstdint>

/// The stream cipher of the Type 1 format, in both directions. An object holds the running key of one stream.
class Type1Cipher
{
public:
    /// For the private part of a Type 1 font.
    static constexpr Type1Cipher Eexec() { return Type1Cipher(55665); }

    /// For one charstring or subroutine.
    static constexpr Type1Cipher CharString() { return Type1Cipher(4330); }

    constexpr std::uint8_t Encrypt(std::uint8_t plain)
    {
        const std::uint8_t cipher = Mask(plain);
        Advance(cipher);
        return cipher;
    }

    constexpr std::uint8_t Decrypt(std::uint8_t cipher)
    {
        const std::uint8_t plain = Mask(cipher);
        Advance(cipher);
        return plain;
    }

    void EncryptInPlace(std::span<std::uint8_t> bytes);
    Bytes Encrypt(ByteSpan plain);
    Bytes Decrypt(ByteSpan cipher);

private:
    static constexpr std::uint32_t kC1 = 52845;
    static constexpr std::uint32_t kC2 = 22719;

    explicit constexpr Type1Cipher(std::uint16_t key) : m_key(key) {}

    constexpr std::uint8_t Mask(std::uint8_t byte) const { return static_cast<std::uint8_t>(byte ^ (m_key >> 8)); }

    constexpr void Advance(std::uint32_t cipher) { m_key = static_cast<std::uint16_t>((cipher + m_key) * kC1 + kC2); }

    std::uint16_t m_key;
};

/// A charstring as a font stores it: `lenIV` zero bytes and then `plain`, encrypted.
/// A negative `lenIV` means that the font does not encrypt its charstrings.
Bytes EncryptCharString(ByteSpan plain, int lenIV);

/// The inverse of `EncryptCharString`; empty when `stored` holds no more than its prefix.
Bytes DecryptCharString(ByteSpan stored, int lenIV);

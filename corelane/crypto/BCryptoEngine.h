#pragma once

#include "corelane/Export.h"

#include <array>
#include <cstdint>

/// A stream cipher keyed by a password, kept for the texts that hosts have stored with it. It hides a text from a
/// glance, but IT PROTECTS NO SECRET. A copy continues the stream from the same place.
class CORELANE_API BCryptoEngine
{
public:
    /// Blanks and tabs in the password do not count.
    explicit BCryptoEngine(const char* password);
    /// From two seeds.
    explicit BCryptoEngine(const unsigned long* seeds);

    /// Goes back to the start of the stream.
    void init();

    /// Work in place. Each call continues the stream.
    void encode(char* data, unsigned int length);
    void decode(char* data, unsigned int length);

private:
    class Generator
    {
    public:
        Generator(std::uint32_t seed1, std::uint32_t seed2);
        /// 0 to 254.
        std::uint8_t NextByte();

    private:
        std::uint32_t m_seed1;
        std::uint32_t m_seed2;
    };

    Generator m_generator;
    Generator m_start;
    std::array<std::uint8_t, 256> m_decodeTable;
    std::array<std::uint8_t, 256> m_encodeTable;
    std::uint8_t m_shift = 0;
};

/// Enciphers the text with a fresh engine. `hexOut` gets two digits for each byte and a terminator; returns it.
CORELANE_API char* BxMyEncode(const char* text, const char* password, char* hexOut);

/// The reverse. `out` gets a byte for each two digits and a terminator, or only that for an odd number; returns it.
CORELANE_API char* BxMyDecode(const char* hex, const char* password, char* out);

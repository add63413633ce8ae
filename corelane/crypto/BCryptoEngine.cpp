/*
 * Hashes a password into two seeds for a number generator, whose first 256 bytes shuffle a
 * substitution table and whose later bytes feed a running shift that masks each byte. The shift
 * also takes in the plain text, so decoding must start from the same state as encoding did and
 * meet the same bytes in the same order. An engine that has done one must therefore go through
 * init() before it undoes it.
 */
#include "corelane/crypto/BCryptoEngine.h"

#include "corelane/crypto/HexText.h"
#include "corelane/strings/TextAlgorithms.h"

#include <numeric>
#include <span>

// Stored texts depend on every number in this file.

namespace
{
constexpr std::uint32_t kModulus = 0x3FFFFFFF;

std::array<unsigned long, 2> HashPassword(std::string_view password)
{
    constexpr std::uint32_t kSeedMask = 0x7FFFFFFF;

    std::uint32_t first = 0x6A09E667;
    std::uint32_t second = 0x3C6EF372;
    std::uint32_t addend = 11;
    for (const unsigned char byte : password)
    {
        if (byte == ' ' || byte == '\t')
            continue;
        first ^= ((first & 63) + addend) * byte + (first << 8);
        second += (second << 8) ^ first;
        addend += byte;
    }
    return {first & kSeedMask, second & kSeedMask};
}
} // namespace

BCryptoEngine::Generator::Generator(std::uint32_t seed1, std::uint32_t seed2)
    : m_seed1(seed1 % kModulus), m_seed2(seed2 % kModulus)
{
}

std::uint8_t BCryptoEngine::Generator::NextByte()
{
    // Both seeds stay below the modulus, so this sum is at most 4 * (2^30 - 2) and cannot overflow
    // 32 bits.
    m_seed1 = (m_seed1 * 3 + m_seed2) % kModulus;
    m_seed2 = (m_seed1 + m_seed2 + 33) % kModulus;
    const double fraction = m_seed1 / double{kModulus};
    return static_cast<std::uint8_t>(fraction * 255);
}

BCryptoEngine::BCryptoEngine(const char* password) : BCryptoEngine(HashPassword(strings::View(password)).data()) {}

BCryptoEngine::BCryptoEngine(const unsigned long* seeds) : m_generator(seeds[0], seeds[1]), m_start(m_generator)
{
    std::iota(m_decodeTable.begin(), m_decodeTable.end(), std::uint8_t{0});
    // Swapping only reorders the table, so each value still occurs once and the inverse built
    // below is complete.
    for (std::uint8_t& entry : m_decodeTable)
        std::swap(entry, m_decodeTable[m_generator.NextByte()]);
    for (std::size_t i = 0; i < m_decodeTable.size(); ++i)
        m_encodeTable[m_decodeTable[i]] = static_cast<std::uint8_t>(i);
    // The real start of the stream, after the shuffle has used up 256 bytes. The earlier value
    // only filled the member, as Generator has no default constructor.
    m_start = m_generator;
}

void BCryptoEngine::init()
{
    m_generator = m_start;
    m_shift = 0;
}

void BCryptoEngine::encode(char* data, unsigned int length)
{
    for (char& byte : std::span(data, length))
    {
        const auto plain = static_cast<std::uint8_t>(byte);
        m_shift ^= m_generator.NextByte();
        byte = static_cast<char>(m_encodeTable[plain] ^ m_shift);
        m_shift ^= plain;
    }
}

void BCryptoEngine::decode(char* data, unsigned int length)
{
    for (char& byte : std::span(data, length))
    {
        // Mirrors encode: the shift takes the generator's byte before the lookup and the plain
        // byte after it.
        m_shift ^= m_generator.NextByte();
        const std::uint8_t plain = m_decodeTable[static_cast<std::uint8_t>(byte) ^ m_shift];
        byte = static_cast<char>(plain);
        m_shift ^= plain;
    }
}

char* BxMyEncode(const char* text, const char* password, char* hexOut)
{
    std::string bytes(strings::View(text));
    BCryptoEngine(password).encode(bytes.data(), static_cast<unsigned>(bytes.size()));
    return WriteHex(bytes, hexOut);
}

char* BxMyDecode(const char* hex, const char* password, char* out)
{
    std::string bytes = ReadHex(hex);
    BCryptoEngine(password).decode(bytes.data(), static_cast<unsigned>(bytes.size()));
    return strings::Copy<char>(bytes, out);
}

/*
 * Converts one byte at a time with the high digit first, so 0x4F becomes "4F" and turns back into
 * the same byte.
 */
#include "corelane/crypto/HexText.h"

#include "corelane/strings/TextAlgorithms.h"

#include <cstdlib>

char* WriteHex(std::string_view bytes, char* out)
{
    constexpr char kDigits[] = "0123456789ABCDEF";

    char* next = out;
    for (const unsigned char byte : bytes)
    {
        *next++ = kDigits[byte / 16];
        *next++ = kDigits[byte % 16];
    }
    *next = 0;
    return out;
}

std::string ReadHex(const char* hex)
{
    const std::string_view digits = strings::View(hex);
    if (digits.size() % 2 != 0)
        return {};

    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
    {
        const char pair[] = {digits[i], digits[i + 1], 0};
        // Parsing stops at the first character that is no digit: "4G" gives 4 and "G4" gives 0.
        bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
    }
    return bytes;
}

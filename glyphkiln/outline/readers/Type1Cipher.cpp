/*
 * Runs the Type 1 stream cipher over whole buffers and puts charstrings into or out of their
 * stored form, in which `lenIV` prefix bytes pass through the same key stream ahead of the data.
 */
#include "glyphkiln/outline/readers/Type1Cipher.h"

#include <algorithm>

void Type1Cipher::EncryptInPlace(std::span<std::uint8_t> bytes)
{
    // The bytes might overlap this object for all the compiler knows, so only a copy keeps its key in a register.
    Type1Cipher running = *this;
    for (std::uint8_t& byte : bytes)
        byte = running.Encrypt(byte);
    *this = running;
}

Bytes Type1Cipher::Encrypt(ByteSpan plain)
{
    Bytes bytes(plain.begin(), plain.end());
    EncryptInPlace(bytes);
    return bytes;
}

Bytes Type1Cipher::Decrypt(ByteSpan cipher)
{
    Bytes bytes(cipher.begin(), cipher.end());
    for (std::uint8_t& byte : bytes)
        byte = Decrypt(byte);
    return bytes;
}

Bytes EncryptCharString(ByteSpan plain, int lenIV)
{
    if (lenIV < 0)
        return Bytes(plain.begin(), plain.end());

    Bytes stored(static_cast<std::size_t>(lenIV) + plain.size());
    std::ranges::copy(plain, stored.begin() + lenIV);
    Type1Cipher::CharString().EncryptInPlace(stored);
    return stored;
}

Bytes DecryptCharString(ByteSpan stored, int lenIV)
{
    if (lenIV < 0)
        return Bytes(stored.begin(), stored.end());

    const auto prefixLength = static_cast<std::size_t>(lenIV);
    // Also keeps `first` and `subspan` below within range: with `lenIV` 4, five stored bytes give
    // one plain byte and four give none.
    if (stored.size() <= prefixLength)
        return {};

    Type1Cipher cipher = Type1Cipher::CharString();
    // Run only for the key: it depends on each cipher byte so far, so leaving the prefix out would
    // garble what follows.
    for (const std::uint8_t byte : stored.first(prefixLength))
        cipher.Decrypt(byte);
    return cipher.Decrypt(stored.subspan(prefixLength));
}

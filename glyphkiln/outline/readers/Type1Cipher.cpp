#include "glyphkiln/outline/readers/Type1Cipher.h"

Bytes Type1Cipher::Encrypt(ByteSpan plain)
{
    Bytes bytes(plain.begin(), plain.end());
    for (std::uint8_t& byte : bytes)
        byte = Encrypt(byte);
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

    Bytes prefixed(static_cast<std::size_t>(lenIV));
    prefixed.insert(prefixed.end(), plain.begin(), plain.end());
    return Type1Cipher::CharString().Encrypt(prefixed);
}

Bytes DecryptCharString(ByteSpan stored, int lenIV)
{
    if (lenIV < 0)
        return Bytes(stored.begin(), stored.end());

    const auto prefixLength = static_cast<std::size_t>(lenIV);
    if (stored.size() <= prefixLength)
        return {};

    Type1Cipher cipher = Type1Cipher::CharString();
    for (const std::uint8_t byte : stored.first(prefixLength))
        cipher.Decrypt(byte);
    return cipher.Decrypt(stored.subspan(prefixLength));
}

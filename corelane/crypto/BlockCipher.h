#pragma once

// A 64-bit block cipher, kept for the texts that hosts have stored with it.
//
// Despite the names THIS IS NOT DES: it uses the tables of DES but wires them differently, and no DES library can
// read what it writes. Much of the key is ignored and equal blocks give equal results, so IT PROTECTS NO SECRET.
//
// The key is process-wide and unlocked. Until one is set, the build's CORELANE_DEFAULT_CIPHER_KEY is used.

#include "corelane/Export.h"

/// Takes the first 8 bytes of the text, filled up with zeros. Always true.
CORELANE_API bool BxDesInitKey(const char* key);

/// Work block by block, and round `length` up to a multiple of 8; `out` needs that room and may be `in`. Encrypting
/// fills the last block up with zeros, which decrypting does not take away. Always true.
CORELANE_API bool BxEncryptByDes(const char* in, char* out, unsigned long& length);
CORELANE_API bool BxDecryptByDes(const char* in, char* out, unsigned long& length);

/// Sets the key and enciphers the text. `hexOut` gets 16 digits for each started block and a terminator; returns it.
CORELANE_API char* BxDesEncode(const char* text, const char* key, char* hexOut);

/// Sets the key and deciphers. `out` gets 8 bytes for each started 16 digits and a terminator, or only that for an odd
/// number of digits; returns it.
CORELANE_API char* BxDesDecode(const char* hex, const char* key, char* out);

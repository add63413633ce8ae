#pragma once

// Internal: the text form of both ciphers, two hexadecimal digits for each byte.

#include <string>
#include <string_view>

/// Writes capital digits and a terminator. Returns `out`.
char* WriteHex(std::string_view bytes, char* out);

/// No bytes for null or for an odd length. A pair counts as far as it is a number.
std::string ReadHex(const char* hex);

#pragma once

// The EBCDIC of every name and text in an AFP file: a variant of code page 037, mapped to Windows 1252.

#include "corelane/Export.h"

CORELANE_API unsigned char EbcToAscii(unsigned char code);
/// Converts up to the first 0 byte and terminates `out`, which it returns.
CORELANE_API char* EbcToAscii(const unsigned char* ebcdic, char* out);

/// The smallest code of the character (so '?' is 0x04), or 0x6F when it has none.
CORELANE_API unsigned char AsciiToEbc(unsigned char character);
/// Converts the text and terminates `out`, which it returns.
CORELANE_API unsigned char* AsciiToEbc(const char* text, unsigned char* out);
/// Converts in place, after filling the text up to `width` with blanks; a longer one is not cut. The buffer, which is
/// returned, holds at least width + 1 bytes.
CORELANE_API char* AsciiToEbc(char* text, int width);

/// Orders 0-terminated EBCDIC texts: negative, zero or positive. A null `a` sorts even before an empty `b`.
CORELANE_API int EbcCompare(const unsigned char* a, const unsigned char* b);

/// Orders texts by the EBCDIC codes of the first characters that differ: blank, lower case, upper case, digits.
/// Of a wide unit only the low byte has a code.
CORELANE_API int EbcCompFromAscii(const char* a, const char* b);
CORELANE_API int EbcCompFromAscii(const wchar_t* a, const wchar_t* b);

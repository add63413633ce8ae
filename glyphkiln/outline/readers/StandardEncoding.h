#pragma once

#include <string_view>

/// The glyph name of a code in PostScript's StandardEncoding; null where that has ".notdef", and outside 0 to 255.
const char* GetStandardEncodingName(int code);

/// The Unicode character of a StandardEncoding glyph, which in the ASCII range is taken to be its code; 0 for any
/// other name.
unsigned GetStandardGlyphUnicode(std::string_view name);

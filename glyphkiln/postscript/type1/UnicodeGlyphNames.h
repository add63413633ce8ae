#pragma once

#include <string>

/// The glyph name that the font resource file gives a Unicode value, or else one of the form "uni20AC".
std::string GetUnicodeGlyphName(unsigned unicode);

/// Reads those names, once for the process. A failure shows a warning box, and the next call tries again.
bool LoadUnicodeGlyphNames();

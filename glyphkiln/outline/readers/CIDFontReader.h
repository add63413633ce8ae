#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"
#include "glyphkiln/support/Bytes.h"

#include <vector>

struct TCIDFontProgram
{
    TCIDFontHeader header;
    BOlSubFontArray subFonts;
    std::vector<TCIDCharString> charStrings; ///< By CID.
};

/// Reads a CIDFont resource without interpreting it; charstrings and subroutines point into `font`.
/// Nothing fails: a string that does not lie within the font is empty, and a map ends where the font does.
TCIDFontProgram ReadCIDFontProgram(ByteSpan font);

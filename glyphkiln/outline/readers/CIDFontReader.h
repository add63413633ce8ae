#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"
#include "glyphkiln/support/Bytes.h"

#include <string>
#include <vector>

struct TCIDFontProgram
{
    TCIDFontHeader header;
    BOlSubFontArray subFonts;
    std::vector<TCIDCharString> charStrings; ///< By CID.
    /// Entries, by line, whose values are not what their keys take. Without those in `unreadable` the glyphs cannot be
    /// found, and none are read; a new save would write something else in place of those in `unkept`.
    std::vector<std::string> unreadable;
    std::vector<std::string> unkept;
};

/// Reads a CIDFont resource without interpreting it; charstrings and subroutines point into `font`.
/// Nothing else fails: a string that does not lie within the font is empty, and a map ends where the font does.
TCIDFontProgram ReadCIDFontProgram(ByteSpan font);

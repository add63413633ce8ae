#pragma once

// The parts of a plain-text Type 1 font program around its subroutines and charstrings. Each appends to
// `core.charStringOut`; the texts and names must have been made safe.

#include "glyphkiln/postscript/core/TPSFontInfo.h"

#include <map>
#include <string>

/// Code to glyph name.
using Type1Encoding = std::map<int, std::string>;

inline constexpr int kEncodingSize = 256;

/// The subroutines that every font begins with, for flex and hint replacement.
inline constexpr int kStandardSubrCount = 5;

/// All that is not encrypted. An empty encoding is the standard one.
void PrintFontDictionary(OutlineCore& core, const TPSFontInfo& info, const Type1Encoding& encoding);

/// The Private dictionary, up to and with the standard subroutines.
void PrintPrivateDictionary(OutlineCore& core, const TPSFontInfo& info);

/// Closes the subroutines and opens the CharStrings dictionary.
void PrintCharStringsStart(OutlineCore& core);

void PrintProgramEnd(OutlineCore& core);

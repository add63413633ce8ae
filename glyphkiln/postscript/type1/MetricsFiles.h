#pragma once

// The two metrics files that go with a Type 1 font.

#include "glyphkiln/postscript/type1/Type1Program.h"
#include "glyphkiln/support/Bytes.h"

/// Appends the global section of an AFM file to `core.afmOut`.
void PrintAfmHeader(OutlineCore& core, const TPSFontInfo& info, bool standardEncoding);

/// Appends the metrics of the first 512 glyphs, each with its lowest code. An empty encoding is the standard one.
void PrintAfmCharMetrics(OutlineCore& core, const Type1Encoding& encoding);

/// In 1/1000 em.
struct PfmTextMetrics
{
    int capHeight = 0;
    int xHeight = 0;
    int ascent = 0;
    int descent = 0;
};

/// A Windows printer font metrics file. `codeMap` gives places in the glyph list, which must not be empty.
Bytes BuildPfm(const OutlineCore& core, const TPSFontInfo& info, const std::map<unsigned char, int>& codeMap,
               const PfmTextMetrics& text);

#pragma once

// A CIDFontType 0 resource: its text, and the tables that lead to its subroutines and charstrings.

#include "glyphkiln/outline/readers/BMemStream.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"
#include "glyphkiln/postscript/cid/ResourceText.h"
#include "glyphkiln/postscript/core/TPSFontInfo.h"

/// The charstrings of a font, in the order of their CIDs.
struct CIDGlyphData
{
    struct Glyph
    {
        int fontDict = 0;
        int start = 0; ///< in `charStrings`; it runs up to the start of the next
    };

    std::vector<Glyph> glyphs;
    BMemStream charStrings;
};

struct CIDFontResource
{
    const TPSFontInfo& info; ///< Its texts must have been through `MakePSTexts`.
    const CIDSystemInfo& systemInfo;
    std::array<int, 4> fontBBox;
    const BOlSubFontArray& fontDicts;
    const CIDGlyphData& glyphData;
};

/// The whole resource is the head, the charstrings and `kCIDFontTail`. Offsets have three bytes where that is enough,
/// else four.
Bytes BuildCIDFontHead(const CIDFontResource& font);

/// The procedures for hint replacement and counter control that every font dictionary written carries, whatever a
/// loaded font had in their place.
inline constexpr const char* kOtherSubrs = "{ } { } { }\r\n"
                                           "  {\r\n"
                                           "  systemdict /internaldict known not\r\n"
                                           "  { pop 3 }\r\n"
                                           "  { 1183615869 systemdict /internaldict get exec\r\n"
                                           "  dup /startlock known\r\n"
                                           "  { /startlock get exec }\r\n"
                                           "  { dup /strtlck known\r\n"
                                           "  { /strtlck get exec }\r\n"
                                           "  { pop 3 }\r\n"
                                           "  ifelse }\r\n"
                                           "  ifelse }\r\n"
                                           "  ifelse\r\n"
                                           "  } bind\r\n"
                                           "  { } { } { } { } { } { } { } { } { }\r\n"
                                           "  { 2 {cvi { { pop 0 lt { exit } if } loop } repeat } repeat } bind";

inline constexpr std::string_view kCIDFontTail = "%%EndData\r\n%%EndResource\r\n";

#pragma once

// The texts of CMap and rearranged-font resources, as their files hold them. Names and comments are made safe here.

#include "glyphkiln/postscript/cid/CIDRanges.h"
#include "glyphkiln/postscript/cid/ResourceText.h"

struct CMapResource
{
    std::string name;
    CIDSystemInfo systemInfo;
    std::string creationDate; ///< today's when empty
    std::string version = "1";
    std::string copyright;
    int type = 0;
    std::string xuid; ///< the numbers, without brackets
    int writingMode = 0;
    CIDRanges codes;
    int codeBytes = 2;                            ///< of every code written
    std::string_view procSetCategory = "ProcSet"; ///< as the comment that includes CIDInit spells it
};

std::string FormatCMap(const CMapResource& cmap);

struct RearrangedFontResource
{
    struct Component
    {
        std::string name;
        std::vector<TCMapCIDRange> ranges; ///< from the composite's codes to the component's
        bool carried = false;              ///< Only then are the ranges of a component after the first written.
        int characterCount = 0;
    };

    std::string name;
    std::string creationDate; ///< today's when empty
    std::string version;
    std::vector<Component> components; ///< the CID-keyed font, then the Type 1 fonts
};

std::string FormatRearrangedFont(const RearrangedFontResource& font);

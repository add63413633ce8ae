#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/TSaveProgress.h"

#include <list>
#include <vector>

/// One character of a requested CMap.
struct TCMapCode
{
    char gcgid[9] = {};
    int code = 0;    ///< In the CMap's encoding: 0 to 0xFFFF, or the save fails.
    int unicode = 0; ///< The code under which the font has its glyph.
    int cid = 0;     ///< Written by the save: the character's CID, 0 when it has no glyph.
};

/// One CMap that the character set is to carry.
struct TCMapRequest
{
    BString name;             ///< The CMapName, and the name of its exported file.
    int descriptorKind = 0;   ///< 1 or 2; any other value counts as 3.
    int descriptorValue1 = 0; ///< The low 16 bits of both values go into the CMap object's descriptor.
    int descriptorValue2 = 0;
    /// The host owns the records. They may come in any order; a code listed again keeps its first record, and the CMap
    /// leaves the later ones out.
    std::list<TCMapCode*> codes;
};

/// What `SaveCIDFont` is to make. The host owns all that it points to.
struct TSaveCIDParam
{
    const wchar_t* fontFile = nullptr; ///< A TrueType or OpenType font.
    int faceIndex = 0;
    unsigned int reserved = 0;
    const wchar_t* charSetText = nullptr; ///< The typeface description.
    const wchar_t* charSetFile = nullptr; ///< The character set to write; exported files go to its directory.
    bool allGlyphs = false;               ///< Carry every glyph, with its index as its CID, not just the used ones.
    bool exportFiles = false;             ///< Also write the CIDFont and the CMaps as files.
    unsigned char fontUseFlags = 0;
    const std::vector<TCMapRequest*>* cmaps = nullptr;
    const char* registry = nullptr; ///< The three CIDSystemInfo texts, cut to 33 characters; empty keeps the default.
    const char* ordering = nullptr;
    const char* supplement = nullptr;
    TSaveProgress* progress = nullptr; ///< May be null.
};

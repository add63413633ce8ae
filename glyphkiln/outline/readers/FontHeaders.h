#pragma once

// What the clear text at the start of a PostScript font says. Strings are kept without their parentheses.

#include "corelane/strings/BAnsiStr.h"

#include <map>
#include <string>

struct TType1Header
{
    BAnsiStr creationDate;
    BAnsiStr vmUsage;
    BAnsiStr fontName;
    BAnsiStr fullName;
    BAnsiStr familyName;
    BAnsiStr version;
    BAnsiStr notice;
    BAnsiStr encodingName;               ///< Empty when the font has an encoding array of its own.
    std::map<int, std::string> encoding; ///< That array, from code to glyph name.
    double italicAngle = 0;
    bool fixedPitch = false;
    BAnsiStr weight;
    int uniqueID = 0;
};

struct TCIDFontHeader
{
    BAnsiStr creationDate;
    BAnsiStr fontName;
    BAnsiStr version;
    BAnsiStr registry;
    BAnsiStr ordering;
    BAnsiStr supplement;
    BAnsiStr notice;
    BAnsiStr fullName;
    int uidBase = 0;
    BAnsiStr xuid; ///< The numbers, without brackets.
};

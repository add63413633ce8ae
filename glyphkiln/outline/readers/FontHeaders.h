#pragma once

// What the clear text at the start of a PostScript font says. Strings are kept without their parentheses.

#include "corelane/strings/BAnsiStr.h"

#include <map>
#include <string>
#include <vector>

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
    /// Entries, each as "line N: key value", whose values are not what their keys take, or that a new save would
    /// write otherwise than the font has them. Their fields are left as they were; a font with any is saved again
    /// only byte for byte.
    std::vector<std::string> unkept;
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

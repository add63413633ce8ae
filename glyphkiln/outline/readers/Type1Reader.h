#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/PrivateHints.h"
#include "glyphkiln/support/Bytes.h"

#include <map>
#include <string>
#include <vector>

struct TType1CharString
{
    std::string name;
    Bytes bytes;
};

/// From the eexec part of a Type 1 font. Charstrings and subroutines keep their own encryption.
struct TType1Private
{
    int lenIV = 4;
    BAnsiStr otherSubrs; ///< With its brackets.
    TPrivateHints hints;
    std::map<int, Bytes> subroutines;
    std::vector<TType1CharString> charStrings;
};

struct TType1Program
{
    TType1Header header;
    TType1Private privatePart;
};

/// Whether the font starts with a PFB's text segment; anything else counts as a PFA.
bool IsPfb(ByteSpan font);

/// Reads a PFB or a PFA without interpreting it. Nothing fails: a damaged font just yields fewer values.
TType1Program ReadType1Program(ByteSpan font);

#pragma once

#include <vector>

/// The description of a code page.
struct TCpgUtilItem
{
    char name[9] = {};
    char description[33] = {};
    char defaultGcgid[9] = "SP010000"; ///< Printed for a code point that the page does not list.
    int gcsgid = 0;
    int cpgid = 0;
    bool pc = false;        ///< The encoding scheme is X'2100'.
    bool singleByte = true; ///< Its code points have one byte.
    unsigned char defaultFlags = 0;
    unsigned char spaceSection = 0;
    unsigned char spaceCode = 0;
    unsigned char spaceFlags = 0;
    unsigned short encoding = 0; ///< The encoding scheme; 0 for none.
    bool doubleByte = false;     ///< Its code points are laid out as in the PC's double-byte code pages.
};

static_assert(sizeof(TCpgUtilItem) == 72, "hosts lay the record out byte for byte");

/// A code point and its character, as a loaded code page hands them out.
struct TCodePair
{
    unsigned int code = 0;
    wchar_t gcgid[17] = {};
};

/// A code point and its character, as a code page is saved from them.
struct TCodeAPair
{
    unsigned int code = 0;
    char gcgid[17] = {};
};

using CCodePairArray = std::vector<TCodePair>;
using CCodeAPairArray = std::vector<TCodeAPair>;

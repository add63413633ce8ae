#pragma once

// A small raster character set, spelled out byte by byte.

#include "glyphkiln/afp/FocaMetrics.h"
#include "tests/support/AfpFile.h"

namespace afp
{

inline Data IndexGroup(std::string_view gcgid, std::string_view metrics)
{
    return Join({Ebcdic(gcgid), Hex(metrics)});
}

/// "LA010000" of 9 x 2 pels and "LB010000" of 3 x 4, at 0 and 90 degrees and 300 pels per inch. It is just as a save
/// writes it: sorted, and with extremes that agree with the characters.
inline Fields TwoCharacterSet()
{
    return {
        {kBFN, Ebcdic("C0TEST")},
        {kFND, Join({Ebcdic("Test Sans", 32), Hex("07 03 0066 0064 0062 0034 0032 0030"), Data(18), Hex("8000"),
                     Data(10), Hex("02B9 0900")})},
        {kFNC, Hex("01 05 00 00 00 00 0BB8 0BB8 0008 0003 1A 1C 00 000008 16 08")},
        {kFNM, Hex("0008 0001 00000000  0002 0003 00000004")},
        //          .... rot. base incr spce extn fl .. em   .... fig. nom. line minA
        {kFNO, Hex("0000 0000 0005 000C 0006 0009 08 00 002A 0000 0015 0001 0032 FFFE"
                   "0000 2D00 0008 0014 0007 000F 20 00 002B 0000 0016 0002 0033 0001")},
        //          .... x    M    asc. desc .......... .. .. undw fr undp
        {kFNP, Hex("0000 0010 001E 0004 0001 0000000000 01 00 0002 80 FFFD"
                   "0000 0011 001F 0009 0006 0000000000 01 00 0003 00 0004")},
        //                                   incr asc. desc .... map  A    B    C    .... base
        {kFNI, Join({IndexGroup("LA010000", "000C 0004 FFFE 0000 0000 0001 0009 0002 0000 0005"),
                     IndexGroup("LB010000", "0005 0003 0001 0000 0001 FFFE 0003 0004 0000 0003")})},
        {kFNI, Join({IndexGroup("LA010000", "0014 0009 0000 0000 0000 0002 0002 0010 0000 0008"),
                     IndexGroup("LB010000", "0013 0002 0006 0000 0001 0001 0004 000E 0000 0002")})},
        {kFNG, Hex("FF80 8080  E0 A0 A0 C0")},
        {kEFN, Ebcdic("C0TEST")},
    };
}

} // namespace afp

/// Increment, ascender, descender, A-, B- and C-space, baseline offset.
inline std::vector<int> Values(const TCharMetrics& m)
{
    return {m.increment, m.ascender, m.descender, m.aSpace, m.bSpace, m.cSpace, m.baselineOffset};
}

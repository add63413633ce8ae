#pragma once

// Small raster and outline character sets, spelled out byte by byte.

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

/// The old technology: one character of 12 x 2 pels, the first three columns its A-space.
inline Fields OldSet()
{
    return {
        {kBFN, Ebcdic("C0OLD")},
        {kFND, Join({Ebcdic("Old", 32), Hex("05 05 0064 0064 0064"), Data(29), Hex("0002 40 0005")})},
        {kFNC, Hex("01 01 00 FF 00 00 0960 0960 000B 0001 1A 18 02 000008")},
        {kFNO, Hex("0000 0000 0007 000E 0006 0009 00 00 0000 0000 0000 0000 0000 0000")},
        {kFNP, Hex("0000 0010 001E 0007 0002")},
        {kFNI, IndexGroup("LA010000", "000E 000B 0001 00000001 0003 0009 0002")},
        {kFNG, Hex("EEEEEEEE 1FF0 1010")},
        {kEFN},
    };
}

/// An embedded file of checksum 01020304, in fields of 100 bytes. `descriptor` is without its length.
inline Fields Object(std::string_view name, std::string_view descriptor, std::string_view content)
{
    const Data counted = descriptor.empty() ? Data() : Join({Number(2 + Hex(descriptor).size(), 2), Hex(descriptor)});
    const Field object = ObjectField(name, counted, content);
    Fields fields;
    for (std::size_t at = 0; at < object.data.size(); at += 100)
        fields.push_back({kFNG, object.Slice(at, std::min<std::size_t>(100, object.data.size() - at))});
    return fields;
}

/// "LB010000" and "LA010000" at 0 and 180 degrees, the first index in two fields.
inline Fields OutlineSet(std::string_view technology, const Data& nameMap, const std::vector<Fields>& objects)
{
    const Fields raster = TwoCharacterSet();
    Fields fields = {
        {kBFN, Ebcdic("CZTEST")},
        Only(raster, kFND),
        {kFNC, Join({Hex("01"), Hex(technology), Hex("00 40 02 02 03E8 03E7 0011 0012 1A 1C 00 000000 16 00"),
                     Hex("00 00 0BB8 0BB8 00000123 000000 0C"), Number(nameMap.size(), 4), Hex("0003")})},
        Only(raster, kFNO),
        Only(raster, kFNP),
        {kFNI, IndexGroup("LB010000", "02BC 0226 0032 0000 0000 0014 012C 017C 0000 0226"), 0x20},
        {kFNI, IndexGroup("LA010000", "0258 0064 0000 0000 0000 0064 0190 0064 0000 0064")},
        {kFNI, IndexGroup("LA010000", "0001 0002 0003 0000 0000 FFFC 0005 0006 0000 0007")},
        {kFNN, Data(nameMap.begin(), nameMap.begin() + 1)},
        {kFNN, Data(nameMap.begin() + 1, nameMap.end())},
    };
    Patch(fields, kFNO, 28, Hex("5A00"));
    for (const Fields& object : objects)
        fields.insert(fields.end(), object.begin(), object.end());
    fields.push_back({kEFN, Ebcdic("CZTEST")});
    return fields;
}

/// "LB010000" is "B", "LZ010000" is "Zed" and in no index, and "LA010000" has no name.
inline Data NameMap(std::string_view format)
{
    return Join({Hex("02"), Hex(format), Ebcdic("LB010000"), Hex("00000026"), Ebcdic("LZ010000"), Hex("00000028"),
                 Ebcdic("LA010000"), Hex("0000002C"), Text("\2B\4Zed\1")});
}

} // namespace afp

/// Increment, ascender, descender, A-, B- and C-space, baseline offset.
inline std::vector<int> Values(const TCharMetrics& m)
{
    return {m.increment, m.ascender, m.descender, m.aSpace, m.bSpace, m.cSpace, m.baselineOffset};
}

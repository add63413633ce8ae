#pragma once

// A small raster character set, spelled out byte by byte, and a fixture that loads and saves such sets.

#include "glyphkiln/afp/raster/BBitmapChsLoader.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

#include <algorithm>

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

/// Overwrites bytes in the first field of a kind.
inline void Patch(Fields& fields, std::uint32_t id, std::size_t at, const Data& bytes)
{
    Data& data = std::ranges::find(fields, id, &Field::id)->data;
    data.resize(std::max(data.size(), at + bytes.size()));
    std::ranges::copy(bytes, data.begin() + at);
}

inline Fields Without(Fields fields, std::uint32_t id)
{
    std::erase_if(fields, [id](const Field& field) { return field.id == id; });
    return fields;
}

} // namespace afp

inline afp::Data BitsOf(const TCharPattern& pattern)
{
    return {pattern.bits, pattern.bits + PatternBytes(pattern.width, pattern.height)};
}

/// Increment, ascender, descender, A-, B- and C-space, baseline offset.
inline std::vector<int> Values(const TCharMetrics& m)
{
    return {m.increment, m.ascender, m.descender, m.aSpace, m.bSpace, m.cSpace, m.baselineOffset};
}

class LoadedCharSet : public testing::Test
{
protected:
    BBitmapChsLoader Open(const afp::Fields& fields, std::wstring_view name = L"C0TEST") const
    {
        return BBitmapChsLoader(m_folder.Write(name, afp::JoinFields(fields)).c_str());
    }

    afp::Fields Save(const BBitmapChsLoader& loader, const TBitmapFocaInfo* info = nullptr)
    {
        EXPECT_TRUE(loader.SaveCharSet(m_saved.c_str(), info ? info : &loader.GetFocaInfo(), m_error)) << m_error;
        return afp::SplitFields(FileContent(m_saved));
    }

    const ScratchFolder m_folder;
    const std::wstring m_saved = m_folder / L"saved \x3042";
    wchar_t m_error[256] = L"untouched";
};

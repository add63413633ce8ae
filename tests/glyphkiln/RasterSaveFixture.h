#pragma once

#include "corelane/strings/BStrArray.h"
#include "glyphkiln/outline/engine/Engine.h"
#include "glyphkiln/SaveRasterFont.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"
#include "tests/support/OracleFace.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

/// The pels with ink, as (x, y) from the character's origin, y upward.
using Ink = std::set<std::pair<int, int>>;

inline Ink InkOf(const std::uint8_t* bits, int width, int height, int pitch, int left, int top)
{
    Ink ink;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (bits[y * pitch + x / 8] & 0x80 >> x % 8)
                ink.emplace(left + x, top - y);
        }
    }
    return ink;
}

/// FreeType's own one-bit rendering, at the size that the face has.
inline Ink EngineInk(const OracleFace& face, unsigned unicode)
{
    const FT_GlyphSlot slot = face.Load(FT_Get_Char_Index(face, unicode), FT_LOAD_RENDER | FT_LOAD_MONOCHROME);
    return InkOf(slot->bitmap.buffer, slot->bitmap.width, slot->bitmap.rows, slot->bitmap.pitch, slot->bitmap_left,
                 slot->bitmap_top);
}

/// A raster character set as a printer would take it.
struct RasterSet
{
    explicit RasterSet(const std::wstring& path) : fields(afp::ReadFields(path)) {}

    afp::Field Only(std::uint32_t id) const { return afp::Only(fields, id); }
    afp::Field Index(std::size_t group, int orientation = 0) const { return indexes.at(orientation).Group(group, 28); }

    /// Increment, ascender, descender, A-, B- and C-space, baseline offset.
    std::array<int, 7> Metrics(std::size_t group, int orientation = 0) const
    {
        const afp::Field index = Index(group, orientation);
        return {index.S16(8), index.S16(10), index.S16(12), index.S16(18), index.S16(20), index.S16(22), index.S16(26)};
    }

    /// The pattern of a Font Index group, placed by its A-space and baseline offset.
    Ink InkAt(std::size_t group) const
    {
        const afp::Field index = Index(group);
        const afp::Field box = map.Group(index.U16(16), 8);
        const int width = box.U16(0) + 1;
        const int height = box.U16(2) + 1;
        const int pitch = (width + 7) / 8;
        return InkOf(patterns.Slice(box.U32(4), pitch * height).data(), width, height, pitch, index.S16(18),
                     index.S16(26));
    }

    afp::Fields fields;
    afp::Fields indexes = afp::All(fields, afp::kFNI);
    afp::Field map = Only(afp::kFNM);
    afp::Field patterns = afp::Joined(fields, afp::kFNG);
};

/// The arguments of a raster save, which a test changes where it cares.
class RasterSaveFixture : public testing::Test
{
protected:
    explicit RasterSaveFixture(std::wstring fontFile) : font(std::move(fontFile))
    {
        InitGlyphkiln();
        param.codePage = &codePage;
        param.typeface = L"Sample Face";
        param.resolution = 300;
        param.weightClass = 7;
        param.widthClass = 3;
        param.pointSizes = &sizes;
        param.codedFontFiles = &codedFonts;
        param.charSetFiles = &charSets;
        param.characters = &characters;
    }

    void AddSize(double points, std::wstring_view codedFont, std::wstring_view charSet)
    {
        sizes.push_back(points);
        codedFonts.Add((folder / codedFont).c_str());
        charSets.Add((folder / charSet).c_str());
    }

    void AddChar(std::string_view gcgid, unsigned unicode, unsigned code = 0)
    {
        TGCGIDAPair& character = m_records.emplace_back();
        gcgid.copy(character.gcgid, 8);
        character.code = static_cast<unsigned short>(code);
        character.unicode = unicode;
        characters.push_back(&character);
    }

    /// Its GCGID sorts as `unicode` does.
    void AddNumbered(unsigned unicode, unsigned code = 0)
    {
        AddChar(std::to_string(10000000 + unicode), unicode, code);
    }

    OracleFace Oracle(const std::wstring& file) const
    {
        OracleFace face(file);
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(sizes.at(0) * 64), param.resolution, param.resolution);
        return face;
    }

    /// A path of the folder in an error text.
    std::string Quoted(std::wstring_view name) const
    {
        return "'" + std::string(BString((folder / name).c_str()).ToAnsi().View()) + "'";
    }

    ScratchFolder folder;
    std::wstring font;
    TCpgUtilItem codePage;
    std::vector<double> sizes;
    BStrArray codedFonts;
    BStrArray charSets;
    CGCGIDAPairArray characters;
    TSaveDbBitmapParam param;
    char error[256] = "stale";

private:
    std::deque<TGCGIDAPair> m_records;
};

#pragma once

// Holds the patterns of a raster character set against FreeType's rendering.

#include "tests/support/AfpFile.h"
#include "tests/support/OracleFace.h"

#include <array>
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

#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A font as FreeType reads it, in an engine of its own that the libraries have never touched.
/// A font that it refuses throws, which fails the test.
class OracleFace
{
public:
    explicit OracleFace(std::vector<std::uint8_t> font, int faceIndex = 0);
    explicit OracleFace(const std::wstring& file, int faceIndex = 0);

    operator FT_Face() const { return m_face; }
    FT_Face operator->() const { return m_face; }

    /// Loads a glyph, by default in font units. The result holds until the next load.
    FT_GlyphSlot Load(unsigned glyph, FT_Int32 flags = FT_LOAD_NO_SCALE) const;

    /// A length in font units, rounded to 1/1000 em.
    int ToEm(long length) const;

    /// In 1/1000 em.
    int Advance(unsigned glyph) const { return ToEm(Load(glyph)->metrics.horiAdvance); }
    int NamedAdvance(const char* name) const { return Advance(FT_Get_Name_Index(m_face, name)); }

private:
    std::vector<std::uint8_t> m_font;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> m_engine{nullptr, FT_Done_FreeType};
    FT_Face m_face = nullptr;
};

/*
 * Opens a font with FreeType, and gives its glyphs and its lengths in thousandths of an em, with
 * each failure thrown as an exception.
 */
#include "tests/support/OracleFace.h"

#include "tests/support/Files.h"

#include FT_DRIVER_H
#include FT_MODULE_H

#include <cmath>
#include <stdexcept>

namespace
{
void Check(FT_Error error, const char* action)
{
    if (error != 0)
        throw std::runtime_error(std::string("FreeType cannot ") + action + ": error " + std::to_string(error));
}
} // namespace

// FreeType reads a memory face from the caller's bytes without copying them, so `m_font` must live
// unchanged as long as the face.
OracleFace::OracleFace(std::vector<std::uint8_t> font, int faceIndex) : m_font(std::move(font))
{
    FT_Library engine = nullptr;
    Check(FT_Init_FreeType(&engine), "start");
    m_engine.reset(engine);

    const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    Check(FT_Property_Set(engine, "truetype", "interpreter-version", &interpreter), "choose its interpreter");
    Check(FT_New_Memory_Face(engine, m_font.data(), static_cast<FT_Long>(m_font.size()), faceIndex, &m_face),
          "open the font");
}

OracleFace::OracleFace(const std::wstring& file, int faceIndex) : OracleFace(FileContent(file), faceIndex) {}

// The slot belongs to the face, and the next load overwrites it.
FT_GlyphSlot OracleFace::Load(unsigned glyph, FT_Int32 flags) const
{
    Check(FT_Load_Glyph(m_face, glyph, flags), "load the glyph");
    return m_face->glyph;
}

// With 2048 units per em, 1024 gives 500.
int OracleFace::ToEm(long length) const
{
    return std::lround(length * 1000.0 / m_face->units_per_EM);
}

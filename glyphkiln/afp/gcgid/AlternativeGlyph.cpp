/*
 * Tries the GCGID's further Unicode values in table order; a GCGID without a list leaves the
 * vector empty, and the result is 0.
 */
#include "glyphkiln/afp/gcgid/AlternativeGlyph.h"

#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"

#include <ft2build.h>
#include FT_FREETYPE_H

unsigned FindAlternativeGlyph(FT_Face face, const wchar_t* gcgid)
{
    std::vector<unsigned> alternatives;
    BGCGIDHelper::GetUnicodes(gcgid, alternatives, false);
    for (const unsigned unicode : alternatives)
    {
        if (const unsigned glyph = FT_Get_Char_Index(face, unicode))
            return glyph;
    }
    return 0;
}

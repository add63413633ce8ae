/*
 * Hands the arguments to a creator that lives for one call, and passes on its result.
 */
#include "glyphkiln/SaveType1Font.h"

#include "glyphkiln/postscript/type1/BTTF2PFBCreator.h"
#include "glyphkiln/support/ErrorText.h"

bool SaveType1Font(bool embedSource, const wchar_t* type1File, const wchar_t* fontFile, int faceIndex,
                   const wchar_t* typeface, const wchar_t* objectText, const wchar_t* charSetFile, bool allGlyphs,
                   unsigned char fncFlags, const std::vector<std::string>& gcgids, const std::vector<int>& codes,
                   const char* const codePage[256], wchar_t* error)
{
    CopyErrorText(error, L"");
    BTTF2PFBCreator creator;
    const bool saved = creator.Create(embedSource, type1File, fontFile, faceIndex, typeface, objectText, charSetFile,
                                      allGlyphs, fncFlags, gcgids, codes, codePage);
    // The creator's text must be copied before the creator goes out of scope. After a success the
    // buffer keeps the empty text set at the start.
    if (!saved)
        CopyErrorText(error, creator.error);
    return saved;
}

#pragma once

#include "glyphkiln/Export.h"

#include <string>
#include <vector>

/// Converts a TrueType or OpenType font into a Type 1 font, and writes the AFP outline character set that carries it.
/// An earlier character set or Type 1 file is kept as ".bak"; no file is replaced until all have been written.
///
/// @param embedSource  The source is a Type 1 font, and is carried and copied as it is.
/// @param type1File    Receives the font, with ".afm" and ".pfm" files beside it. Null or empty for none of the three.
/// @param typeface     For the character set's font descriptor.
/// @param objectText   The name of the font object in the character set.
/// @param allGlyphs    Every glyph of the face, with the standard encoding; else only those of the characters, encoded
///                     by `codePage`.
/// @param fncFlags     The character set's font use flags.
/// @param gcgids       The characters of the set; `codes` holds the Unicode value of each.
/// @param codePage     256 entries, each null, empty, or a GCGID with its decimal Unicode value, as in "LA020000,65".
///                     Entry 0 is not read. Without a usable entry, the font has Latin-1 and the standard encoding.
/// @param error        256 characters, for the reason when the result is false.
GLYPHKILN_API bool SaveType1Font(bool embedSource, const wchar_t* type1File, const wchar_t* fontFile, int faceIndex,
                                 const wchar_t* typeface, const wchar_t* objectText, const wchar_t* charSetFile,
                                 bool allGlyphs, unsigned char fncFlags, const std::vector<std::string>& gcgids,
                                 const std::vector<int>& codes, const char* const codePage[256], wchar_t* error);

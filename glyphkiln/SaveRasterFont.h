#pragma once

// Conversion of a TrueType or OpenType font into AFP raster fonts.
//
// A failure is `false` with an ANSI text in `error`, which holds 256 characters. A file takes its name only when it is
// complete, so a failed save leaves the files it had finished and does not touch the others. A file list that is
// shorter than the list of sizes throws `std::out_of_range` before anything is written.

#include "glyphkiln/afp/raster/TSaveDbBitmapParam.h"
#include "glyphkiln/afp/TCodedFontInfo.h"
#include "glyphkiln/Export.h"

/// For each point size, a coded font and a character set. Of `codePage` only the name is used, for the coded font to
/// refer to. The other arguments are those of `TSaveDbBitmapParam`. A size that fails leaves neither of its files, so
/// that no coded font names a character set that is missing; the sizes before it stay.
GLYPHKILN_API bool SaveSBBitmapFont(const wchar_t* fontFile, int faceIndex, unsigned long flags,
                                    const TCpgUtilItem& codePage, const wchar_t* typeface, int resolution,
                                    bool relativeMetrics, bool italic, bool designFlag40, int weightClass,
                                    int widthClass, unsigned char fontUseFlags, const std::vector<double>& pointSizes,
                                    const BStrArray& codedFontFiles, const BStrArray& charSetFiles,
                                    CGCGIDAPairArray& characters, char* error);

/// For each point size, a character set and a code page per section, and a coded font that lists them. The code pages
/// go beside the coded font. A cancelled save returns false with an empty error text.
GLYPHKILN_API bool SaveDBBitmapFont(TSaveDbBitmapParam& param, char* error);

/// A coded font alone. A failure is shown in a warning box.
GLYPHKILN_API void SaveCodedFont(const wchar_t* codedFontFile, const std::vector<TSectionIndex*>& entries);

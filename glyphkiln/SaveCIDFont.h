#pragma once

#include "glyphkiln/Export.h"
#include "glyphkiln/postscript/cid/TSaveCIDParam.h"

/// Converts a TrueType or OpenType font into a CID-keyed font with CMaps, and writes the AFP outline character set
/// that carries them. A requested CMap without codes is skipped. The set's Font Index leaves out the characters that
/// are as wide as the font's first glyph: that width is its nominal increment.
///
/// With `exportFiles`, the set's folder also gets "<font name>.CID", of which an earlier one is kept as ".bak", a
/// "<name>.CMP" for each CMap, and "UNICODE-UCS2.CMP". No file is replaced until all have been written.
///
/// False after a cancellation, and after a failure, whose reason goes into the 256 characters of `error`.
GLYPHKILN_API bool SaveCIDFont(TSaveCIDParam& param, wchar_t* error);

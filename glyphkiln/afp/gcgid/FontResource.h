#pragma once

#include "glyphkiln/Export.h"

#include <cstddef>

class BXmlDocument;

// Identifiers of the documents in the font resource file. The code table of a special code page goes by its CPGID.
inline constexpr int kGcgidTableResource = 1;
inline constexpr int kConfigurationResource = 2;
inline constexpr int kGlyphNameResource = 0x10000;

/// The size of the error buffer that callers hand to GetFontResInfo, in characters.
inline constexpr std::size_t kFontResErrorCapacity = 2048;

/// Loads one XML document of a font resource file (see BGCGIDHelper::GetFontResFile) into `doc`.
/// On false, `error` holds the reason; it takes `kFontResErrorCapacity` characters.
GLYPHKILN_API bool GetFontResInfo(const wchar_t* file, int resourceId, BXmlDocument& doc, wchar_t* error);

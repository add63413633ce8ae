#pragma once

// The real fonts that scripts/setup installs.

#include <string>

std::wstring DejaVuSansFile();     ///< TrueType; 2048 units, 6,253 glyphs, a kerning table.
std::wstring IpaGothicFile();      ///< TrueType; Japanese.
std::wstring NimbusSansOtfFile();  ///< OpenType with CFF outlines; 1000 units.
std::wstring NimbusSansPfbFile();  ///< Type 1 in PFB segments.
std::wstring NimbusRomanPfbFile(); ///< Type 1 in PFB segments, with serifs.
std::wstring NotoSansCjkFile();    ///< A collection with CFF outlines; 65,535 glyphs.

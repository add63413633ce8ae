#pragma once

// Small, sound files of every kind that Glyphkiln reads, each passed through a `Damage` layer by layer.

#include "tests/glyphkiln/damaged/Damage.h"

namespace sample
{

// AFP resources
std::string CodedFont(Damage& damage);
std::string SingleByteCodePage(Damage& damage);
std::string DoubleByteCodePage(Damage& damage);
std::string RasterSet(Damage& damage);
std::string RelativeRasterSet(Damage& damage); ///< Real glyphs in four orientations, with metrics in 1/1000 em.
std::string OldRasterSet(Damage& damage);
std::string Type1Set(Damage& damage);
std::string CIDKeyedSet(Damage& damage); ///< With a CMap, a rearranged font and a Type 1 component.

// PostScript
std::string Pfb(Damage& damage);
std::string Pfa(Damage& damage);
std::string CIDFont(Damage& damage);
std::string CMap(Damage& damage);
std::string RearrangedFont(Damage& damage);

// sfnt, all with the characters " ABC" and kerning
std::string TrueType(Damage& damage);
std::string OpenType(Damage& damage); ///< With CFF outlines.
std::string Collection(Damage& damage);

// Pictures
std::string Pnm(Damage& damage, int form); ///< 1 to 6, as in its first two bytes.
std::string Bmp(Damage& damage, int bitsPerPixel, int headerSize);
std::string RunLengthBmp(Damage& damage, int bitsPerPixel);

// XML
std::string FontResources(Damage& damage); ///< The resources 1, which is packed, and 2, which is stored.
std::string ContourXml(Damage& damage);

} // namespace sample

#pragma once

#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"

#include <cstdint>
#include <vector>

class SfntFile;

/// What a font list shows of one face.
struct TFontNameInfo
{
    BString fullName;
    BString cjkFullName;        ///< Its Chinese, Japanese or Korean name, if it has one.
    int underlinePosition = 0;  ///< In font units.
    int underlineThickness = 0; ///< In font units.
};

/// A run of consecutive character codes, both ends included.
struct TFontCharRange
{
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    bool operator==(const TFontCharRange&) const = default;
};

/// What a host asks about a TrueType or OpenType file before it converts it.
class GLYPHKILN_API BTTFUtil
{
public:
    /// The flags of `GetUnicodeRanges`.
    enum : unsigned
    {
        kSymbolFont = 1, ///< The codes are those of a symbol font, not Unicode.
    };

    /// Appends a record for each face that has a full name in a single-byte encoding. If `out` is still empty then,
    /// the family names that the font engine finds serve instead. True when `out` ends up with any record.
    static bool GetFontNames(const wchar_t* path, std::vector<TFontNameInfo>& out);

    /// True for PostScript outlines in an sfnt, and for a TrueType font with a digital signature.
    static bool IsOpenType(const wchar_t* path);

    /// Appends the runs of codes that the face maps. Throws a `BString` with the reason when it cannot tell.
    static void GetUnicodeRanges(const wchar_t* path, int face, std::vector<TFontCharRange>& ranges, unsigned& flags);

private:
    static void GuessFontNames(const wchar_t* path, BStrArray& names);
    static bool _ReadSfntNames(SfntFile& file, std::uint32_t faceOffset, TFontNameInfo& info);
};

#pragma once

// What the writers of Type 1 and of CID-keyed outline character sets have in common.

#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/fields/Orientations.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/postscript/core/TGlyph.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The message, with a %s for the path, for a character set file that cannot be created.
inline constexpr const wchar_t* kCreateCharSetFailure = L"Create the character set file '%s' failed.";

/// One character of an outline character set that is being written.
struct TCharSetEntry
{
    /// The GCGID is cut to eight characters.
    TCharSetEntry(std::string_view gcgid, int code, const TGlyph* glyph = nullptr);

    std::string gcgid;
    EbcdicName gcgidEbcdic;
    int code;                                     ///< in the source font
    const TGlyph* glyph;                          ///< not owned; must be set before the set is written
    const TOutlineCharPat* charMetrics = nullptr; ///< the character's record in a loaded CID-keyed set
};

using CharSetEntries = std::vector<TCharSetEntry>;

/// Into the order of the Font Index. Equal GCGIDs keep theirs.
void SortCharSetEntries(CharSetEntries& entries);

/// Whether the set has orientation `i`; any `i` but 1, 2 and 3 means the upright one.
bool HasOrientation(const TOutlineFocaInfo& info, int i);

/// The Font Descriptor of a new set from the last three arguments, or that of the `loaded` one when there is one.
/// A `typeface` that is null or empty leaves the loaded set's.
FontDescriptor DescribeOutlineFont(const wchar_t* typeface, const TOutlineFocaInfo* loaded, int weightClass,
                                   int widthClass, bool italic);

/// The extremes of the glyphs' character metrics. The increments, heights and underscore values are left at zero.
UprightMetrics MeasureExtremes(std::span<const TGlyph> glyphs);

/// Takes over from a loaded set the values that do not follow from the glyphs, for the orientations that it has, and
/// widens each extreme to the loaded one: the larger maximum, the smaller minimum.
void KeepLoadedOrientations(CFocaOrientations& orientations, const TOutlineFocaInfo& loaded);

/// The glyph's Font Index values in one orientation (see `RotateCharMetrics`).
TCharMetrics GetIndexMetrics(const TGlyph& glyph, const UprightMetrics& font, int orientation);

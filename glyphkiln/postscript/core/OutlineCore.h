#pragma once

#include "corelane/geometry/Rounding.h"
#include "glyphkiln/postscript/core/TGlyph.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// All that the outline passes know about one font. Every conversion, optimisation and hint search owns a record of
/// its own, so none inherits anything from another. The passes report a broken path, or a lack of memory for one, by
/// throwing `FontError`.
struct OutlineCore
{
    static constexpr std::size_t kMaxBlueValues = 14;
    static constexpr std::size_t kMaxOtherBlues = 10;
    static constexpr std::size_t kMaxStemSnaps = 12;

    std::vector<TGlyph> glyphList;
    double outputScale = 1.0; ///< output units per font unit

    bool optAutoHint = false;
    bool optHintSubst = true;

    double fontItalicAngle = 0.0;
    std::array<int, 4> fontBBox{}; ///< xMin, yMin, xMax, yMax in output units

    std::vector<int> blueValues; ///< pairs; the first is the baseline zone
    std::vector<int> otherBlues;
    int stdHW = 0;
    int stdVW = 0;
    std::array<int, kMaxStemSnaps> stemSnapH{}; ///< ascending; a zero ends a shorter list
    std::array<int, kMaxStemSnaps> stemSnapV{};

    std::string charStringOut; ///< the plain-text font program
    std::string afmOut;        ///< the AFM text, with bare line feeds

    int kernPairTotal = 0;
    std::optional<unsigned> kernFirst; ///< the first glyph of the latest kerning pair
    std::vector<bool> kernSeconds;     ///< for every glyph, whether it has a pair with `kernFirst` already
};

/// A value in font units as a whole number of output units, rounded half away from zero.
int ScaleRounded(const OutlineCore& core, int value);

/// Rounds half away from zero. An absurd value is cut to a size at which sums of a few of them still fit an int.
inline int RoundCoordinate(double value)
{
    constexpr int kLimit = 1 << 28;
    return std::clamp(RoundToInt(value), -kLimit, kLimit);
}

/// Appends a used glyph that has no metrics and no path yet. References to the other glyphs may become invalid.
TGlyph& AddGlyph(OutlineCore& core, int glyphIndex, std::string name);

/// The first glyph with that `name`; null when there is none, and for an empty name.
TGlyph* FindGlyphByName(OutlineCore& core, std::string_view name);

/// The place of a glyph of the source in a glyph list that is sorted by `glyphIndex`.
std::optional<int> FindGlyphPlace(const OutlineCore& core, int glyphIndex);

/// Frees the glyphs with their paths, stems and kerning pairs.
void FreeGlyphList(OutlineCore& core);

/// Reports a problem that does not stop a conversion, as a line on the standard error stream.
void WarnAboutGlyph(const char* before, const TGlyph& glyph, const char* after);

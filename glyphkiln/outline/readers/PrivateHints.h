#pragma once

#include "glyphkiln/outline/readers/TOlSubFont.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The font-wide hint values of the Private dictionary of a Type 1 font, each number in the words of the font. An
/// entry is empty where the font has none, and where its value is anything but numbers (for ForceBold, a boolean), so
/// that no entry can carry PostScript of its own. It is empty too where the format does not allow its numbers: more
/// blue zones than 7 (5 for the other blues), an edge without its pair, more snap widths than 12, other than one
/// standard stem, a blue shift or fuzz below 0, or a number that interpreters do not read as it stands (longer than
/// `kMaxPsNumberLength`, or beyond the range of a 32-bit real). The writer then prints its own values in its place.
struct TPrivateHints
{
    using Numbers = std::vector<std::string>;

    std::optional<Numbers> blueValues = {};
    std::optional<Numbers> otherBlues = {};
    std::optional<Numbers> familyBlues = {};
    std::optional<Numbers> familyOtherBlues = {};
    std::optional<std::string> blueScale = {};
    std::optional<std::string> blueShift = {};
    std::optional<std::string> blueFuzz = {};
    std::optional<Numbers> stdHW = {};
    std::optional<Numbers> stdVW = {};
    std::optional<Numbers> stemSnapH = {};
    std::optional<Numbers> stemSnapV = {};
    std::optional<bool> forceBold = {};

    bool operator==(const TPrivateHints&) const = default;
};

/// Fills the entries that `hints` still lacks from the clear text of an eexec section, as far as its Subrs or
/// CharStrings. Nothing is run: an array entry takes the last array of numbers in its definition that the format
/// allows. Where a font offers a longer array to the interpreters that can take one, that is the array which the
/// others end with.
void ReadPrivateHints(std::string_view text, TPrivateHints& hints);

/// Empties every entry that holds anything but numbers that the format allows.
void DropUnsoundHints(TPrivateHints& hints);

/// The entries as a program whose units are `scale` times those of the font holds them, every number in its shortest
/// form: distances rounded to whole units where the units differ, and the blue scale divided by `scale`. An entry that
/// the format does not allow once it is scaled is empty.
TPrivateHints WrittenHints(const TPrivateHints& hints, double scale);

/// Whether the format allows the numbers of an array entry, such as "/StdHW", of the Private dictionary.
bool AllowsNumbers(std::string_view key, const std::vector<std::string_view>& numbers);

/// Gives a font dictionary of a CIDFont the writer's own values where its own break the same limits: no blue values,
/// and the default blue scale.
void DropUnsoundHints(TOlSubFont& dict);

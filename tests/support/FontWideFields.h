#pragma once

// The font-wide metrics of an outline character set, as its Font Orientation and Font Position fields hold them.

#include "tests/support/AfpFile.h"

#include <cstdio>
#include <ostream>

namespace afp
{

struct FontWideFields
{
    Data orientations;
    Data positions;

    bool operator==(const FontWideFields&) const = default;
};

/// In words of 16 bits, a group a line.
inline void PrintTo(const FontWideFields& fields, std::ostream* out)
{
    const auto print = [out](const Data& data, std::size_t group) {
        for (std::size_t at = 0; at + 1 < data.size(); at += 2)
        {
            char word[8];
            std::snprintf(word, sizeof word, "%02X%02X ", data[at], data[at + 1]);
            *out << (at % group == 0 ? "\n  " : "") << word;
        }
    };
    *out << "orientations:";
    print(fields.orientations, 26);
    *out << "\npositions:";
    print(fields.positions, 22);
}

inline FontWideFields FontWideOf(const Fields& fields)
{
    return {Only(fields, kFNO).data, Only(fields, kFNP).data};
}

/// The fields of a set of four orientations once one character reaches `top` above the baseline and `depth` below it,
/// further than any other. Upright and upside down, the offset, the extent, the ascender and the descender grow; the
/// extent is also the largest sideways increment. The sideways offsets follow from the widths, and stay.
inline FontWideFields ReachingFurther(FontWideFields fields, int top, int depth)
{
    const auto put = [](Data& data, std::size_t at, int value) {
        data.at(at) = static_cast<std::uint8_t>(value >> 8);
        data.at(at + 1) = static_cast<std::uint8_t>(value);
    };
    constexpr std::size_t kOrientationGroup = 26, kPositionGroup = 22;
    for (std::size_t turn = 0; turn < 4; ++turn)
    {
        const std::size_t at = turn * kOrientationGroup;
        if (turn % 2 == 0)
        {
            put(fields.orientations, at + 4, turn == 0 ? top : depth); // maximum baseline offset
            put(fields.orientations, at + 10, top + depth);            // maximum baseline extent
            put(fields.positions, turn * kPositionGroup + 6, turn == 0 ? top : depth);
            put(fields.positions, turn * kPositionGroup + 8, turn == 0 ? depth : top);
        }
        else
        {
            put(fields.orientations, at + 6, top + depth); // maximum character increment
        }
    }
    return fields;
}

} // namespace afp

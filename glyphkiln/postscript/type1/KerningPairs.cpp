#include "glyphkiln/postscript/type1/KerningPairs.h"

#include "glyphkiln/postscript/core/Kerning.h"
#include "glyphkiln/support/ByteReader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <optional>

namespace
{
/// Two places in the glyph list.
using PlacePair = std::pair<unsigned, unsigned>;

constexpr std::size_t kSubtableHeaderSize = 14;
constexpr std::size_t kPairSize = 6;

std::optional<Bytes> LoadKernTable(FT_Face face)
{
    FT_ULong size = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &size) != 0)
        return std::nullopt;
    Bytes table(size);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &size) != 0)
        return std::nullopt;
    return table;
}

/// The pair records of each subtable, taken to be a list whatever its format says.
std::vector<ByteSpan> SplitSubtables(ByteSpan table)
{
    std::vector<ByteSpan> lists;
    ByteReader in(table);
    in.Skip(2); // version
    for (int left = in.U16(); left > 0 && in.Ok(); --left)
    {
        in.Skip(2); // version
        const std::size_t length = in.U16();
        in.Skip(kSubtableHeaderSize - 4);

        // A long last subtable overflows its length field.
        const bool isLast = left == 1 || length <= kSubtableHeaderSize;
        lists.push_back(isLast ? in.Rest() : in.Take(length - kSubtableHeaderSize));
    }
    return lists;
}

/// The pairs of the glyph list that the table mentions, in order.
std::vector<PlacePair> FindListedPairs(const OutlineCore& core, ByteSpan table)
{
    std::vector<PlacePair> pairs;
    for (const ByteSpan list : SplitSubtables(table))
    {
        for (ByteReader in(list); in.Remaining() >= kPairSize; in.Skip(2))
        {
            const std::optional<int> first = FindGlyphPlace(core, in.U16());
            const std::optional<int> second = FindGlyphPlace(core, in.U16());
            if (first && second)
                pairs.emplace_back(*first, *second);
        }
    }
    std::ranges::sort(pairs);
    pairs.erase(std::ranges::unique(pairs).begin(), pairs.end());
    return pairs;
}

void AddPair(OutlineCore& core, FT_Face face, unsigned first, unsigned second)
{
    const int left = core.glyphList[first].glyphIndex;
    const int right = core.glyphList[second].glyphIndex;
    FT_Vector amount;
    if (left >= 0 && right >= 0 && FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &amount) == 0)
        AddKernPair(core, first, second, static_cast<int>(amount.x));
}
} // namespace

void AddFaceKernPairs(OutlineCore& core, FT_Face face)
{
    // Asking the engine about every pair takes ten times as long as the rest of a large conversion. So the table tells
    // which pairs to ask about, and the engine, which knows how subtables combine, still gives the values.
    if (const std::optional<Bytes> table = LoadKernTable(face))
    {
        for (const auto& [first, second] : FindListedPairs(core, *table))
            AddPair(core, face, first, second);
        return;
    }

    for (unsigned first = 0; first < core.glyphList.size(); ++first)
    {
        for (unsigned second = 0; second < core.glyphList.size(); ++second)
            AddPair(core, face, first, second);
    }
}

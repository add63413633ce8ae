#pragma once

#include "tests/support/SfntBuilder.h"

/// A charmap that knows one character.
struct OneCharmap
{
    int platform;
    int encoding;
    int code = 0;
    int glyph = 0;
};

/// A TrueType font with these charmaps in place of its own.
inline Bytes WithCharmaps(const Bytes& font, const std::vector<OneCharmap>& charmaps)
{
    std::string records = Words({0, std::ssize(charmaps)});
    std::string subtables;
    for (const OneCharmap& charmap : charmaps)
    {
        records +=
            Words({charmap.platform, charmap.encoding}) + Long(4 + 8 * std::ssize(charmaps) + std::ssize(subtables));
        subtables += CmapSubtable(charmap.code, {charmap.glyph});
    }

    SfntBuilder changed(font);
    changed.tables["cmap"] = records + subtables;
    const std::string file = changed.Build();
    return {file.begin(), file.end()};
}

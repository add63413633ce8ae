#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// A charmap that knows one character.
struct OneCharmap
{
    int platform;
    int encoding;
    int code = 0;
    int glyph = 0;
};

/// A TrueType font with these charmaps in place of its own.
inline std::vector<std::uint8_t> WithCharmaps(std::vector<std::uint8_t> font, const std::vector<OneCharmap>& charmaps)
{
    constexpr int kSubtableSize = 12;
    const int count = static_cast<int>(charmaps.size());
    const int start = static_cast<int>(font.size());
    const auto append = [&](std::initializer_list<int> words) {
        for (const int word : words)
            font.insert(font.end(), {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)});
    };

    append({0, count});
    for (int i = 0; i < count; ++i)
        append({charmaps[i].platform, charmaps[i].encoding, 0, 4 + 8 * count + kSubtableSize * i});
    for (const OneCharmap& charmap : charmaps)
        append({6, kSubtableSize, 0, charmap.code, 1, charmap.glyph});

    const std::size_t entry = std::string_view(reinterpret_cast<const char*>(font.data()), font.size()).find("cmap");
    const std::uint64_t offsetAndLength = static_cast<std::uint64_t>(start) << 32 | (font.size() - start);
    for (int i = 0; i < 8; ++i)
        font.at(entry + 8 + i) = static_cast<std::uint8_t>(offsetAndLength >> 8 * (7 - i));
    return font;
}

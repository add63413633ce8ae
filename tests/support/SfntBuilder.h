#pragma once

#include "glyphkiln/support/ByteReader.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

/// Big-endian 16-bit numbers, of which most sfnt tables consist.
inline std::string Words(std::initializer_list<std::int64_t> values)
{
    std::string bytes;
    for (const std::int64_t value : values)
        bytes += {static_cast<char>(value >> 8), static_cast<char>(value)};
    return bytes;
}

inline std::string Long(std::int64_t value)
{
    return Words({value >> 16, value});
}

inline std::string Utf16BE(std::wstring_view text)
{
    std::string bytes;
    for (const wchar_t unit : text)
        bytes += Words({unit});
    return bytes;
}

struct SfntName
{
    int platform;
    int encoding;
    int language;
    int id;
    std::string bytes;
};

inline std::string NameTable(const std::vector<SfntName>& names)
{
    std::string records = Words({0, std::ssize(names), 6 + 12 * std::ssize(names)});
    std::string storage;
    for (const SfntName& name : names)
    {
        records +=
            Words({name.platform, name.encoding, name.language, name.id, std::ssize(name.bytes), std::ssize(storage)});
        storage += name.bytes;
    }
    return records + storage;
}

/// A charmap in which the codes from `firstCode` on have these glyphs.
inline std::string CmapSubtable(int firstCode, std::initializer_list<std::int64_t> glyphs)
{
    return Words({6, 10 + 2 * std::ssize(glyphs), 0, firstCode, std::ssize(glyphs)}) + Words(glyphs);
}

/// A table with one such charmap.
inline std::string CmapTable(int platform, int encoding, int firstCode, std::initializer_list<std::int64_t> glyphs)
{
    return Words({0, 1, platform, encoding}) + Long(12) + CmapSubtable(firstCode, glyphs);
}

/// Makes an sfnt file out of tables, for fonts with a property that no installed one has. Checksums are left 0.
struct SfntBuilder
{
    std::string version = Long(0x10000);
    std::map<std::string, std::string> tables;

    SfntBuilder() = default;

    /// Starts from the tables of a real font.
    explicit SfntBuilder(ByteSpan font)
    {
        ByteReader in(font);
        version = AsText(in.Take(4));
        const int count = in.U16();
        in.Skip(6);
        for (int i = 0; i < count; ++i)
        {
            const std::string tag(AsText(in.Take(4)));
            in.Skip(4);
            const std::uint32_t offset = in.U32();
            tables[tag] = AsText(font.subspan(offset, in.U32()));
        }
    }

    /// `start` is where the result will lie in its file.
    std::string Build(std::int64_t start = 0) const
    {
        std::string directory = version + Words({std::ssize(tables), 0, 0, 0});
        std::string data;
        for (const auto& [tag, table] : tables)
        {
            const std::int64_t offset = start + 12 + 16 * std::ssize(tables) + std::ssize(data);
            directory += tag + Long(0) + Long(offset) + Long(std::ssize(table));
            data += table + std::string(-table.size() % 4, '\0');
        }
        return directory + data;
    }
};

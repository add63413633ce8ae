#pragma once

// What only outline character sets have: the name map, and the objects in their pattern data.

#include "glyphkiln/afp/fields/CharSetFields.h"

/// The Font Index of one orientation, continued over as many fields as it needs; no field for no entries.
void WriteOutlineFontIndex(FieldWriter& file, std::span<const FontIndexEntry> entries);

/// How a Font Name Map names the glyphs of the embedded font.
constexpr int kNameFormatGlyphNames = 0x03;
constexpr int kNameFormatCids = 0x05;

struct NameMapEntry
{
    EbcdicName gcgid = kBlankName;
    std::string name; ///< A glyph name or CID text; empty when the map gives none.
};

struct FontNameMap
{
    int nameFormat = kNameFormatGlyphNames;
    std::vector<NameMapEntry> entries;
};

/// The size of the map's data, which the Font Control announces.
std::uint64_t DataCount(const FontNameMap& map);

/// The groups and then the names, each in as many fields as they need.
void Write(FieldWriter& file, const FontNameMap& map);

/// From the joined data of all Font Name Map fields. At most `maxEntries` groups are read, and none from the first
/// whose name lies outside the data.
FontNameMap ReadFontNameMap(ByteSpan data, int groupLength, std::size_t maxEntries);

/// A file may hold other values too.
enum class FontObjectType : std::uint8_t
{
    CMap = 0x01,
    CidFont = 0x05,
    Type1Component = 0x06,
};

/// What a CID-keyed set says about each of its objects. A Type 1 component has only the type.
struct FontObjectDescriptor
{
    FontObjectType type = FontObjectType::CidFont;
    int precedence = 0;       ///< 1 for an auxiliary CMap or CIDFont.
    int linkage = 0;          ///< CMap only.
    int writingDirection = 0; ///< CMap only.
    int value1 = 0;           ///< 16 bits each.
    int value2 = 0;
};

/// What precedes an embedded file in the pattern data.
struct FontObjectHeader
{
    std::string name;
    std::optional<FontObjectDescriptor> descriptor; ///< Only in a CID-keyed set.
    std::uint32_t checksum = 0; ///< Of the file. Written low byte first, but read high byte first, like any number.
    std::uint64_t fileSize = 0;
};

/// The length of the whole object, which the Font Control's outline data count sums up.
std::uint64_t ObjectLength(const FontObjectHeader& header);

/// The header and the `header.fileSize` bytes of `content`, in Font Patterns fields of `maxData` bytes.
void WriteFontObject(FieldWriter& file, const FontObjectHeader& header, ByteSpan content, std::size_t maxData);

struct FontObjectStart
{
    FontObjectHeader header; ///< Its file size is only what the object claims.
    ByteSpan content;        ///< The bytes of the file that this first field holds.
};

/// From the field that starts an object; nothing when the header overruns the field or the object's own length.
std::optional<FontObjectStart> ReadFontObjectStart(ByteSpan data, bool hasDescriptor);

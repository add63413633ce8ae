/*
 * Converts what outline character sets add between structs and field bytes: Font Index groups, the
 * name map, and embedded font files with their headers. The writers build their data in memory and
 * hand it to FieldWriter, while the readers work on spans and drop what does not fit into them.
 * One layout lambda serves both directions for the descriptor values. DataCount and ObjectLength
 * repeat the sizes by arithmetic, so a change to Write or WriteFontObject must be matched there.
 */
#include "glyphkiln/afp/fields/OutlineFields.h"

#include "glyphkiln/afp/fields/FieldLayout.h"

namespace
{

constexpr std::size_t kMaxGroupsPerField = 1000;
constexpr std::size_t kMaxNameMapData = 32000;

constexpr int kIbmNameFormat = 0x02; // GCGIDs in EBCDIC
constexpr std::size_t kNameMapHeaderSize = 2;

/// The length of an object's name and that of its descriptor count their own two bytes.
constexpr int kLengthSize = 2;
/// The object's length, the checksum and the length of the name.
constexpr std::size_t kObjectHeaderSize = 10;

// `io` is a LayoutWriter or a LayoutReader. The type must be set beforehand, because it decides
// which values exist.
constexpr auto kObjectValuesLayout = [](auto& io, auto& descriptor) {
    if (descriptor.type != FontObjectType::CMap && descriptor.type != FontObjectType::CidFont)
        return;
    io.U8(descriptor.precedence);
    if (descriptor.type == FontObjectType::CMap)
    {
        io.U8(descriptor.linkage);
        io.U8(descriptor.writingDirection);
    }
    io.Unsigned(descriptor.value1);
    io.Unsigned(descriptor.value2);
};

// Includes the two length bytes: for a CMap 2 + 1 for the type + 3 single bytes + 2 * 2 for the
// values = 10; a CIDFont lacks linkage and direction, hence 8.
int DescriptorLength(FontObjectType type)
{
    return type == FontObjectType::CMap ? 10 : type == FontObjectType::CidFont ? 8 : 3;
}

std::uint64_t NamesOffset(const FontNameMap& map)
{
    return kNameMapHeaderSize + std::uint64_t{kNameMapGroupLength} * map.entries.size();
}

/// A piece that starts with its own length. One that claims less than that is empty.
ByteSpan TakeCounted(ByteReader& in, int lengthSize)
{
    return in.Take(std::max(static_cast<int>(in.Unsigned(lengthSize)) - lengthSize, 0));
}

FontObjectDescriptor ReadObjectDescriptor(ByteSpan contents)
{
    LayoutReader io(contents);
    FontObjectDescriptor descriptor{FontObjectType{io.In().U8()}};
    kObjectValuesLayout(io, descriptor);
    return descriptor;
}

} // namespace

void WriteOutlineFontIndex(FieldWriter& file, std::span<const FontIndexEntry> entries)
{
    // Exactly 1000 entries make one field without the flag; 2500 make two flagged fields of 1000
    // and a last one of 500.
    for (; entries.size() > kMaxGroupsPerField; entries = entries.subspan(kMaxGroupsPerField))
        WriteFontIndex(file, entries.first(kMaxGroupsPerField), kFieldContinued);
    if (!entries.empty())
        WriteFontIndex(file, entries);
}

std::uint64_t DataCount(const FontNameMap& map)
{
    std::uint64_t count = NamesOffset(map);
    for (const NameMapEntry& entry : map.entries)
        count += 1 + entry.name.size();
    return count;
}

void Write(FieldWriter& file, const FontNameMap& map)
{
    LayoutWriter groups(file);
    LayoutWriter names(file);
    groups.U8(kIbmNameFormat);
    groups.U8(map.nameFormat);
    for (const NameMapEntry& entry : map.entries)
    {
        groups.Name(entry.gcgid);
        // Taken before the name is appended, so the offset, which counts from the start of the
        // map's data, points at the name's length byte.
        groups.U32(NamesOffset(map) + names.Out().Size());
        // The length byte counts itself: 2 for a name of one character, 1 for an empty one.
        names.U8(1 + entry.name.size());
        names.Out().Text(entry.name);
    }
    file.WriteSplit(FieldId::FontNameMap, groups.Out().Data(), kMaxNameMapData);
    file.WriteSplit(FieldId::FontNameMap, names.Out().Data(), kMaxNameMapData);
}

FontNameMap ReadFontNameMap(ByteSpan data, int groupLength, std::size_t maxEntries)
{
    ByteReader in(data);
    in.Skip(1);
    FontNameMap map{in.U8(), {}};

    // The range is evaluated once, so the seeks below do not disturb it. It runs on into the
    // names, and no mark ends the groups: that is left to `maxEntries`.
    for (const ByteSpan bytes : SplitGroups(in.Rest(), groupLength))
    {
        NameMapEntry entry;
        ByteReader group(bytes);
        group.Read(entry.gcgid);
        in.Seek(group.U32());
        entry.name = AsText(TakeCounted(in, 1));
        if (!group.Ok() || !in.Ok() || map.entries.size() == maxEntries)
            break;
        map.entries.push_back(std::move(entry));
    }
    return map;
}

std::uint64_t ObjectLength(const FontObjectHeader& header)
{
    const int descriptorLength = header.descriptor ? DescriptorLength(header.descriptor->type) : 0;
    return kObjectHeaderSize + header.name.size() + descriptorLength + header.fileSize;
}

void WriteFontObject(FieldWriter& file, const FontObjectHeader& header, ByteSpan content, std::size_t maxData)
{
    LayoutWriter io(file);
    ByteWriter& out = io.Out();
    io.U32(ObjectLength(header));
    out.U32LE(header.checksum);
    io.U16(kLengthSize + header.name.size());
    out.Text(header.name);
    if (header.descriptor)
    {
        io.U16(DescriptorLength(header.descriptor->type));
        io.U8(static_cast<int>(header.descriptor->type));
        kObjectValuesLayout(io, *header.descriptor);
    }
    // The reader expects the whole header in one field, and the subtraction below needs a header
    // no longer than `maxData`.
    if (out.Size() > maxData)
        file.Fail(L"the name of an embedded font does not fit into a structured field");

    ByteReader rest(content);
    // With `maxData` 1000 and a header of 40 bytes, the first field takes 960 bytes of the file.
    out.Append(rest.Take(maxData - out.Size()));
    file.Write(FieldId::FontPatterns, out.Data());
    file.WriteSplit(FieldId::FontPatterns, rest.Rest(), maxData);
}

std::optional<FontObjectStart> ReadFontObjectStart(ByteSpan data, bool hasDescriptor)
{
    ByteReader in(data);
    FontObjectHeader header;
    const std::uint32_t length = in.U32();
    header.checksum = in.U32();
    header.name = AsText(TakeCounted(in, kLengthSize));
    if (hasDescriptor)
        header.descriptor = ReadObjectDescriptor(TakeCounted(in, kLengthSize));
    // The length covers the header too, so a smaller one would wrap around in the subtraction
    // below. A length of 100 after a header of 30 leaves a file of 70 bytes.
    if (!in.Ok() || length < in.Position())
        return std::nullopt;

    header.fileSize = length - in.Position();
    return FontObjectStart{header, in.Take(header.fileSize)};
}

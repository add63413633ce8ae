/*
 * Converts the descriptor, control and index fields of a code page between records and bytes. The
 * descriptor and the control each have one layout that serves both directions. Index groups are
 * coded by hand instead, because the width of their code and the presence of Unicode values depend
 * on the group length. That length is a member of the control record, so the control has to be
 * read before the index.
 */
#include "glyphkiln/afp/fields/CodePageFields.h"

#include "glyphkiln/afp/fields/FieldLayout.h"

namespace
{

constexpr auto kDescriptorLayout = [](auto& io, auto& descriptor) {
    io.Description(descriptor.description);
    io.Constant(std::tuple_size_v<EbcdicName>, 2);
    io.U32(descriptor.codePointCount);
    io.U16(descriptor.gcsgid);
    io.U16(descriptor.cpgid);
    // A writer goes by the value, a reader by whether bytes are left, so a field that ends here
    // keeps the encoding at 0.
    if (io.Continues(descriptor.encoding != 0))
        io.U16(descriptor.encoding);
};

constexpr auto kControlLayout = [](auto& io, auto& control) {
    io.Name(control.defaultGcgid);
    io.U8(control.defaultFlags);
    io.U8(control.groupLength);
    io.U8(control.spaceSection);
    io.U8(control.spaceCode);
    io.U8(control.spaceFlags);
};

int CodeWidth(int groupLength)
{
    // Every other length counts as double-byte, so ReadCodePageIndex rejects unknown lengths
    // before it asks.
    return groupLength == kSingleByteGroup || groupLength == kSingleByteUnicodeGroup ? 1 : 2;
}

std::optional<unsigned int> ReadFirstUnicode(ByteReader& in)
{
    const int count = in.U8();
    // Takes the whole list though only its first value is used: a count of 3 consumes 12 bytes,
    // which puts `in` at the start of the next group.
    ByteReader values(in.Take(count * sizeof(std::uint32_t)));
    return count > 0 ? std::optional(values.U32()) : std::nullopt;
}

} // namespace

void Write(FieldWriter& file, const CodePageDescriptor& descriptor)
{
    WriteRecord(file, FieldId::CodePageDescriptor, descriptor, kDescriptorLayout);
}

CodePageDescriptor ReadCodePageDescriptor(ByteSpan data)
{
    return ReadRecord<CodePageDescriptor>(data, kDescriptorLayout);
}

void Write(FieldWriter& file, const CodePageControl& control)
{
    WriteRecord(file, FieldId::CodePageControl, control, kControlLayout);
}

CodePageControl ReadCodePageControl(ByteSpan data)
{
    return ReadRecord<CodePageControl>(data, kControlLayout);
}

void WriteCodePageIndex(FieldWriter& file, std::span<const CodePageEntry> entries, int groupLength)
{
    ByteWriter out;
    for (const CodePageEntry& entry : entries)
    {
        out.Append(entry.gcgid);
        out.Zeros(1); // use flags
        out.Unsigned(entry.code, CodeWidth(groupLength));
    }
    // All entries go into a single field, so a list too long for one fails in Write.
    file.Write(FieldId::CodePageIndex, out.Data());
}

std::optional<std::vector<CodePageEntry>> ReadCodePageIndex(ByteSpan data, int groupLength)
{
    const bool hasUnicode = groupLength == kSingleByteUnicodeGroup || groupLength == kDoubleByteUnicodeGroup;
    if (!hasUnicode && groupLength != kSingleByteGroup && groupLength != kDoubleByteGroup)
        return std::nullopt;

    std::vector<CodePageEntry> entries;
    for (ByteReader in(data); !in.AtEnd();)
    {
        CodePageEntry entry;
        in.Read(entry.gcgid);
        in.Skip(1); // use flags
        entry.code = in.Unsigned(CodeWidth(groupLength));
        if (hasUnicode)
            entry.unicode = ReadFirstUnicode(in);
        // A group that the end of the data cuts short is dropped, not kept with zeros.
        if (in.Ok())
            entries.push_back(entry);
    }
    return entries;
}

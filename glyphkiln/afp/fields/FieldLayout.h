#pragma once

// A layout is written down once, as a generic lambda `(auto& io, auto& record)` that names the record's members in
// file order. With a `LayoutWriter` it writes them, with a `LayoutReader` it reads them.

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/fields/FieldText.h"
#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ByteWriter.h"

class LayoutWriter
{
public:
    explicit LayoutWriter(FieldWriter& file) : m_file(file) {}

    /// Sizes, counts and identifiers: one that is too large fails the save.
    void U8(std::int64_t value) { Checked(value, 1); }
    void U16(std::int64_t value) { Checked(value, 2); }
    void U24(std::int64_t value) { Checked(value, 3); }
    void U32(std::int64_t value) { Checked(value, 4); }

    /// Metrics: the low 16 bits.
    void Signed(int value) { m_out.S16(value); }
    void Unsigned(int value) { m_out.U16(value); }

    /// A size in pels, stored as one less.
    void BoxSize(int pels) { U16(pels - 1); }

    void Name(const EbcdicName& name) { m_out.Append(name); }
    void Description(const std::string& text) { m_out.Append(ToEbcdicText(text, kDescriptionLength)); }
    void Constant(int value, int width) { m_out.Unsigned(value, width); }
    void Zeros(std::size_t count) { m_out.Zeros(count); }

    /// Whether an optional part follows: a writer goes by the record, a reader by the length of the field.
    bool Continues(bool wanted) const { return wanted; }

    ByteWriter& Out() { return m_out; }

private:
    void Checked(std::int64_t value, int width)
    {
        if (value >> 8 * width > 0)
            m_file.Fail(BString::FormatS(L"the value %.0f does not fit into %d bits", double(value), 8 * width));
        m_out.Unsigned(value, width);
    }

    FieldWriter& m_file;
    ByteWriter m_out;
};

class LayoutReader
{
public:
    explicit LayoutReader(ByteSpan data) : m_in(data) {}

    void U8(auto& value) { value = m_in.U8(); }
    void U16(auto& value) { value = m_in.U16(); }
    void U24(auto& value) { value = m_in.U24(); }
    void U32(auto& value) { value = m_in.U32(); }
    void Signed(auto& value) { value = m_in.S16(); }
    void Unsigned(int& value) { value = m_in.U16(); }
    void BoxSize(int& pels) { pels = m_in.U16() + 1; }
    void Name(EbcdicName& name) { m_in.Read(name); }
    void Description(std::string& text) { text = FromEbcdicText(m_in.Take(kDescriptionLength)); }
    void Constant(int, int width) { m_in.Skip(width); }
    void Zeros(std::size_t count) { m_in.Skip(count); }
    bool Continues(bool) const { return !m_in.AtEnd(); }

    ByteReader& In() { return m_in; }

private:
    ByteReader m_in;
};

/// A field of repeating groups.
template <class Records, class Layout>
void WriteGroups(FieldWriter& file, FieldId id, const Records& records, Layout layout, std::uint8_t flags = 0)
{
    LayoutWriter io(file);
    for (const auto& record : records)
        layout(io, record);
    file.Write(id, io.Out().Data(), flags);
}

template <class Record, class Layout>
void WriteRecord(FieldWriter& file, FieldId id, const Record& record, Layout layout)
{
    WriteGroups(file, id, std::span(&record, 1), layout);
}

template <class Record, class Layout>
Record ReadRecord(ByteSpan data, Layout layout)
{
    Record record;
    LayoutReader io(data);
    layout(io, record);
    return record;
}

/// The whole groups of the data; none for a length of 0.
inline std::vector<ByteSpan> SplitGroups(ByteSpan data, int groupLength)
{
    std::vector<ByteSpan> groups;
    for (ByteReader in(data); groupLength > 0 && in.Remaining() >= static_cast<std::size_t>(groupLength);)
        groups.push_back(in.Take(groupLength));
    return groups;
}

template <class Record, class Layout>
std::vector<Record> ReadGroups(ByteSpan data, int groupLength, Layout layout)
{
    std::vector<Record> records;
    for (const ByteSpan group : SplitGroups(data, groupLength))
        records.push_back(ReadRecord<Record>(group, layout));
    return records;
}

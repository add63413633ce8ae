/*
 * Frames data as structured fields and passes them to an output file, which is finished and then
 * committed, or else added to a larger save. Failures detected here are thrown as FontError.
 */
#include "glyphkiln/afp/fields/FieldWriter.h"

#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ByteWriter.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"
#include "glyphkiln/support/SaveCommit.h"

FieldWriter::FieldWriter(const wchar_t* path, const wchar_t* openFailure) : m_file(std::make_unique<OutputFile>(path))
{
    if (!m_file->IsOpen())
        throw FontError::Format(openFailure, m_file->Path().c_str());
}

// Defaulted here because the header only declares OutputFile, and the unique_ptr needs the
// complete type to delete it.
FieldWriter::FieldWriter(FieldWriter&&) noexcept = default;
FieldWriter::~FieldWriter() = default;

void FieldWriter::Write(FieldId id, ByteSpan data, std::uint8_t flags)
{
    // Checked before the header goes out, so an oversized field leaves no partial bytes and its
    // length always fits 16 bits.
    if (data.size() > kMaxFieldLength - kFieldHeaderSize)
        Fail(L"a structured field would be longer than 65535 bytes");

    ByteWriter header;
    header.U8(kFieldIntroducer);
    header.U16(kFieldHeaderSize + data.size());
    header.U24(static_cast<std::uint32_t>(id));
    header.U8(flags);
    header.U16(++m_fieldCount);
    m_file->Write(header.Data());
    m_file->Write(data);
}

void FieldWriter::WriteSplit(FieldId id, ByteSpan data, std::size_t maxData)
{
    // Five bytes with a `maxData` of 2 become fields of 2, 2 and 1. A `maxData` of 0 would never
    // advance.
    for (ByteReader rest(data); !rest.AtEnd();)
        Write(id, rest.Take(maxData));
}

void FieldWriter::Finish()
{
    m_file->Finish();
}

void FieldWriter::AddTo(SaveCommit& save)
{
    save.Add(*m_file);
}

void FieldWriter::Commit()
{
    m_file->Commit();
}

void FieldWriter::Fail(const wchar_t* reason) const
{
    Fail(m_file->Path(), reason);
}

void FieldWriter::Fail(const std::wstring& path, const wchar_t* reason)
{
    throw FontError::Format(L"Write the file '%s' failed: %s", path.c_str(), reason);
}

#pragma once

#include "glyphkiln/afp/fields/StructuredField.h"

#include <memory>
#include <string>

class OutputFile;
class SaveCommit;

/// Writes one file of structured fields, and numbers them from 1. The file takes its name only with `Commit`, or with
/// the save that it is added to; until then an earlier file of that name is untouched. Every failure is a `FontError`.
class FieldWriter
{
public:
    /// `openFailure` is the message for a file that cannot be created, with a %s for the path.
    FieldWriter(const wchar_t* path, const wchar_t* openFailure);
    FieldWriter(FieldWriter&&) noexcept;
    ~FieldWriter();

    /// One field. Data that does not fit into one is a failure.
    void Write(FieldId id, ByteSpan data, std::uint8_t flags = 0);

    /// The data cut into fields of `maxData` bytes, the last holding the rest; no field for no data.
    void WriteSplit(FieldId id, ByteSpan data, std::size_t maxData);

    /// As those of `OutputFile`.
    void Finish();
    void Commit();

    /// Finishes the file, which then takes its name with the rest of the save.
    void AddTo(SaveCommit& save);

    /// Fails the save with "Write the file '<path>' failed: <reason>".
    [[noreturn]] void Fail(const wchar_t* reason) const;

    /// The same for a file that need not have been started yet.
    [[noreturn]] static void Fail(const std::wstring& path, const wchar_t* reason);

private:
    std::unique_ptr<OutputFile> m_file;
    std::uint16_t m_fieldCount = 0;
};

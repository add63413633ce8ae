#pragma once

#include "glyphkiln/support/Bytes.h"
#include "glyphkiln/support/OutputFile.h"
#include "glyphkiln/support/SaveCommit.h"

#include <optional>
#include <string>

/// A whole file; nothing when it cannot be opened or read.
std::optional<Bytes> ReadFileBytes(const wchar_t* path);

/// Replaces a file by way of an `OutputFile`, and fails as that does.
void WriteFileBytes(const wchar_t* path, ByteSpan bytes);

/// A copy of a file that is about to be replaced, under its name with the extension ".bak" in place of its own. The
/// copy is complete on the disk before it takes that name, and takes it with the rest of its save, so a failed save
/// leaves an earlier backup as it was.
class FileBackup
{
public:
    /// Writes the copy, unless there is no such file or, with `skipEmpty`, an empty one. Throws a `FontError` when
    /// the copy fails: "Write the file '<backup>' failed: <reason>" when no backup can be made at that name, as when a
    /// read-only file has it, else "Back up the file '<path>' failed.".
    explicit FileBackup(const wchar_t* path, bool skipEmpty = false);

    /// The copy takes its name with the other files of the save.
    void AddTo(SaveCommit& save);

private:
    template <class Step>
    void _Try(Step step);
    [[noreturn]] void _Fail() const;

    std::wstring m_source;
    std::optional<OutputFile> m_copy;
};

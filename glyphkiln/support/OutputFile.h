#pragma once

#include "corelane/files/DraftFile.h"
#include "glyphkiln/support/Bytes.h"

#include <memory>
#include <string>

class SaveCommit;

/// A file that takes its name only when it is complete. Until `Commit` the bytes go to a draft in the same folder,
/// which the destructor removes: a failed save leaves no partial file, and an earlier file of that name untouched.
/// A file of a save of several goes to that save's `SaveCommit` instead.
///
/// `Write`, `Finish` and `Commit` throw a `FontError` that names the file and gives the system's reason.
class OutputFile
{
public:
    /// Does not throw when the file cannot be created, so that a writer can say so in its own words; see `IsOpen`.
    explicit OutputFile(const wchar_t* path);
    ~OutputFile();

    /// False when the folder takes no file, or the name is that of a folder or a read-only file.
    bool IsOpen() const { return m_draft && m_draft->IsOpen(); }

    const std::wstring& Path() const { return m_path; }

    void Write(ByteSpan bytes);
    void Write(std::string_view text) { Write(AsBytes(text)); }

    /// Writes the last bytes.
    void Finish();

    /// Finishes the draft, gives it the file's name and closes it: a save of this file alone.
    void Commit();

private:
    friend class SaveCommit;

    /// The finished draft, for a `SaveCommit`; the file is then spent.
    std::unique_ptr<DraftFile> _TakeDraft();

    void _Store(ByteSpan bytes);
    void _Check(bool succeeded);
    void _ThrowIfFailed() const;

    std::wstring m_path;
    std::unique_ptr<DraftFile> m_draft;
    Bytes m_pending;
    bool m_finished = false;
    DWORD m_error = NO_ERROR; ///< The first failure; after one the file can never be committed.
};

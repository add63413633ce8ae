#pragma once

#include "corelane/files/DraftFile.h"
#include "glyphkiln/support/Bytes.h"

#include <string>

/// A file that takes its name only when it is complete. Until `Commit` the bytes go to a draft in the same folder,
/// which the destructor removes: a failed save leaves no partial file, and an earlier file of that name untouched.
///
/// `Write`, `Finish` and `Commit` throw a `FontError` that names the file and gives the system's reason.
class OutputFile
{
public:
    /// Does not throw when the file cannot be created, so that a writer can say so in its own words; see `IsOpen`.
    explicit OutputFile(const wchar_t* path);

    /// False when the folder takes no file, or the name is that of a folder or a read-only file.
    bool IsOpen() const { return m_draft.IsOpen(); }

    const std::wstring& Path() const { return m_draft.Target(); }

    void Write(ByteSpan bytes);
    void Write(std::string_view text) { Write(AsBytes(text)); }

    /// Writes the last bytes. Files that belong together are all finished before the first is committed, so that a
    /// full disk replaces none of them.
    void Finish();

    /// Throws when the earlier file of that name cannot be replaced now; see `CommitTogether`.
    void CheckReplaceable();

    /// Finishes the draft, gives it the file's name and closes it.
    void Commit();

private:
    void _Store(ByteSpan bytes);
    void _Check(bool succeeded);
    void _ThrowIfFailed() const;

    DraftFile m_draft;
    Bytes m_pending;
    bool m_finished = false;
    DWORD m_error = NO_ERROR; ///< The first failure; after one the file can never be committed.
};

/// Names files that belong together, each of them finished, once every one has found that it can replace its earlier
/// file: one that another program holds open then fails them all, and every earlier file stays as it was. They take
/// their names in the order given, a file after those that it names, so that should a name be refused all the same (the
/// check and the renames are not one step), no new file names an earlier one.
template <class... Files>
void CommitTogether(Files&... files)
{
    (files.CheckReplaceable(), ...);
    (files.Commit(), ...);
}

#pragma once

#include "corelane/files/DraftCommit.h"

class OutputFile;

/// The files of one save, which take their names together once the save is done: all of them, or none. A save of
/// many files, such as a font with its sizes, sections and backups, adds each file as it is complete, and commits
/// when the last is. Destroyed without `Commit`, it leaves every earlier file as it was and no draft behind.
class SaveCommit
{
public:
    /// Finishes the file and takes over its draft; the file is then spent. A file for the path of an earlier one takes
    /// that one's place. Throws a `FontError` as `OutputFile::Finish` does.
    void Add(OutputFile& file);

    /// Throws a `FontError` "Write the file '<path>' failed: <reason>" for the file that could not be replaced; then
    /// every file of the save keeps the name and bytes that it had.
    void Commit();

private:
    DraftCommit m_drafts;
};

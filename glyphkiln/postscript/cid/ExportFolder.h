#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/support/OutputFile.h"
#include "glyphkiln/support/SaveCommit.h"

#include <list>

/// Files that are to appear together in one folder. None takes its name before the save that they are added to.
class ExportFolder
{
public:
    explicit ExportFolder(BString folder) : m_folder(std::move(folder)) {}

    /// The path for a resource's file. Whatever `name` holds, the file lies in the folder.
    BString GetPath(const wchar_t* name, const wchar_t* extension) const;

    /// Writes the draft of a file. `openFailure`, with a %s for the path, replaces the usual message for a file that
    /// cannot be created. Throws `FontError`.
    void Add(const wchar_t* path, ByteSpan content, const wchar_t* openFailure = nullptr);

    /// Hands every file, in the order in which they were added, to the save.
    void AddTo(SaveCommit& save);

private:
    BString m_folder;
    std::list<OutputFile> m_files;
};

/*
 * Writes each file's draft at once, but holds them all until `AddTo` passes them to one save.
 */
#include "glyphkiln/postscript/cid/ExportFolder.h"

#include "corelane/files/BPath.h"
#include "glyphkiln/postscript/cid/ExportFileName.h"
#include "glyphkiln/support/FontError.h"

BString ExportFolder::GetPath(const wchar_t* name, const wchar_t* extension) const
{
    return BPath::Combine(m_folder, GetExportFileName(name, extension).cx_str());
}

void ExportFolder::Add(const wchar_t* path, ByteSpan content, const wchar_t* openFailure)
{
    OutputFile& file = m_files.emplace_back(path);
    if (!file.IsOpen() && openFailure)
        throw FontError::Format(openFailure, path);
    file.Write(content);
    file.Finish();
}

void ExportFolder::AddTo(SaveCommit& save)
{
    // A file leaves the list only after the save has taken it, so the order of adding is kept.
    for (; !m_files.empty(); m_files.pop_front())
        save.Add(m_files.front());
}

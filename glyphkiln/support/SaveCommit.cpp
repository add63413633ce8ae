/*
 * Collects the finished drafts of a save in one `DraftCommit`, and turns a failed run into a
 * `FontError` that names the target concerned.
 */
#include "glyphkiln/support/SaveCommit.h"

#include "corelane/system/SystemError.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"

void SaveCommit::Add(OutputFile& file)
{
    m_drafts.Add(file._TakeDraft());
}

void SaveCommit::Commit()
{
    if (!m_drafts.Run())
    {
        throw FontError::Format(L"Write the file '%s' failed: %s", m_drafts.FailedTarget().c_str(),
                                BxGetLastError().cx_str());
    }
}

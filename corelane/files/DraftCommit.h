#pragma once

// The step by which every writer of the toolkit gives its drafts their names: the files of one save land together or
// not at all. Header-only, as `DraftFile` is.

#include "corelane/files/DraftFile.h"
#include "corelane/system/Handles.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

/// The finished drafts of one save. `Run` first moves every earlier file of their targets aside, under a draft name
/// of its own in the same folder; only then do the drafts take their names, in the order in which they were added,
/// with no file in the way; last the earlier files are deleted. A step that fails undoes those before it: every draft
/// that took a name gives it up and is deleted, and every earlier file gets its name back.
///
/// No step replaces a file, so a file that another program holds open fails the save before anything is named,
/// unless the holder shares its deletion: then it is moved aside like any other, and goes once the holder closes it.
/// The steps are separate renames, which the system does not make one: between them a target's name is briefly free,
/// and should the system refuse a rename that undoes a step, that earlier file stays under its draft name beside its
/// target.
class DraftCommit
{
public:
    DraftCommit() = default;
    DraftCommit(const DraftCommit&) = delete;
    DraftCommit& operator=(const DraftCommit&) = delete;

    /// Takes over a finished draft. One for a target that an earlier draft has (the same full path, ignoring case)
    /// takes its place, as writing the two in turn would have left the folder.
    void Add(std::unique_ptr<DraftFile> draft)
    {
        std::wstring key = _FullPath(draft->Target());
        for (Member& member : m_members)
        {
            if (CompareStringOrdinal(member.key.c_str(), -1, key.c_str(), -1, TRUE) == CSTR_EQUAL)
                return void(member.draft = std::move(draft));
        }
        m_members.push_back({std::move(draft), std::move(key), {}, false});
    }

    /// True when every draft has its name. False, with the system's reason as the thread's last error, when one
    /// cannot take it (see `FailedTarget`); every target then holds what it held before.
    bool Run()
    {
        for (Member& member : m_members)
        {
            if (!member.draft->_IsSound())
                return _Undo(member);
        }
        for (Member& member : m_members)
        {
            if (!_SetAside(member))
                return _Undo(member);
        }
        for (Member& member : m_members)
        {
            if (!_Name(member))
                return _Undo(member);
        }
        for (Member& member : m_members)
        {
            member.draft->m_file.reset();
            // Should the system keep it, a set-aside file is only a stray copy of the earlier bytes.
            if (member.earlier)
                DeleteOpenFile(member.earlier.get());
        }
        m_members.clear();
        return true;
    }

    /// The target that could not be replaced, once `Run` has failed.
    const std::wstring& FailedTarget() const { return m_failedTarget; }

private:
    struct Member
    {
        std::unique_ptr<DraftFile> draft;
        std::wstring key;
        UniqueHandle earlier; ///< The earlier file of the target, moved aside.
        bool named = false;
    };

    static std::wstring _FullPath(const std::wstring& path)
    {
        std::wstring full(MAX_PATH, L'\0');
        for (DWORD size = 0;;)
        {
            size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
            if (size == 0)
                return path;
            if (size < full.size())
                return full.substr(0, size);
            full.resize(size);
        }
    }

    /// Opening the earlier file for deletion fails while another program holds it without sharing that. A link is
    /// moved aside itself, as a rename over it would replace it, and not the file that it leads to.
    static bool _SetAside(Member& member)
    {
        const std::wstring& target = member.draft->Target();
        UniqueHandle earlier(
            NullIfInvalid(CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
        if (!earlier)
            return GetLastError() == ERROR_FILE_NOT_FOUND;

        const std::wstring folder = FolderOf(target);
        while (!RenameOpenFile(earlier.get(), DraftName(folder), false))
        {
            if (const DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
                return false;
        }
        member.earlier = std::move(earlier);
        return true;
    }

    static bool _Name(Member& member)
    {
        DraftFile& draft = *member.draft;
        if (!RenameOpenFile(draft.m_file.get(), draft.Target(), false))
            return false;
        draft.m_path.clear();
        member.named = true;
        return true;
    }

    /// Always false, with the failure's reason as the last error.
    bool _Undo(const Member& failed)
    {
        const DWORD error = GetLastError() != NO_ERROR ? GetLastError() : ERROR_WRITE_FAULT;
        m_failedTarget = failed.draft->Target();
        for (Member& member : m_members)
        {
            // The draft was opened without sharing, so it is gone, and its name free, once its handle is closed.
            if (member.named && DeleteOpenFile(member.draft->m_file.get()))
            {
                member.draft->m_file.reset();
                member.named = false;
            }
            if (member.earlier && !member.named && RenameOpenFile(member.earlier.get(), member.draft->Target(), false))
                member.earlier.reset();
        }
        // The destructors delete the drafts that took no name, and close any earlier file that the system would not
        // name again, which then stays under its draft name.
        m_members.clear();
        SetLastError(error);
        return false;
    }

    std::vector<Member> m_members;
    std::wstring m_failedTarget;
};

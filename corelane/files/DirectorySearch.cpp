#include "corelane/files/DirectorySearch.h"

#include "corelane/files/PathText.h"
#include "corelane/system/Handles.h"

std::optional<std::vector<DirectoryEntry>> SearchDirectory(const wchar_t* dir, const wchar_t* pattern)
{
    std::vector<DirectoryEntry> entries;
    WIN32_FIND_DATAW found;
    const std::wstring wildcard = WithBackslashes(ChildPath(strings::View(dir), strings::View(pattern)));
    const UniqueFindHandle search(NullIfInvalid(FindFirstFileW(wildcard.c_str(), &found)));
    if (!search)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(entries) : std::nullopt;

    do
    {
        entries.push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search.get(), &found));

    if (GetLastError() != ERROR_NO_MORE_FILES)
        return std::nullopt;
    return entries;
}

#pragma once

#include <optional>
#include <string>
#include <vector>

struct DirectoryEntry
{
    std::wstring name;
    bool isDirectory;
};

/// The entries of `dir` that match the wildcard `pattern`, "." and ".." among them, in the order of the file
/// system. Nothing, as opposed to no entries, when the directory cannot be read to its end.
std::optional<std::vector<DirectoryEntry>> SearchDirectory(const wchar_t* dir, const wchar_t* pattern);

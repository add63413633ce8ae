#pragma once

#include "corelane/system/Handles.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// An empty folder for one test, removed with all that is in it. It does not lie in the temporary folder.
class ScratchFolder
{
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::wstring& Path() const { return m_path; }

    /// The path of an entry of the folder.
    std::wstring operator/(std::wstring_view name) const { return m_path + L'\\' + std::wstring(name); }

    /// Writes a file into the folder and gives its path.
    std::wstring Write(std::wstring_view name, std::string_view content) const;
    std::wstring Write(std::wstring_view name, std::span<const std::uint8_t> content) const;

    /// The names of its entries, sorted.
    std::vector<std::wstring> Names() const;

    /// Makes folders inside it until the path of the innermost has `length` characters, which must be more than its
    /// own path has. Gives the innermost's path relative to this folder, for `/` and `Write`.
    std::wstring MakeDeepFolder(std::size_t length) const;

private:
    std::wstring m_path;
};

/// A file's content. A file that cannot be read throws, which fails the test.
std::string FileText(const std::wstring& path);
std::vector<std::uint8_t> FileContent(const std::wstring& path);

/// Opens a file to read it, as a viewer or a print server may: sharing only what `share` names, which may keep others
/// from replacing it.
UniqueHandle HoldOpen(const std::wstring& path, DWORD share);

/// The names in this program's own temporary folder; empty unless somebody forgot one.
std::vector<std::wstring> TemporaryFiles();

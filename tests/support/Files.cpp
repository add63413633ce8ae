/*
 * Gives tests folders and files to work with, and reports failures as exceptions, so that a broken
 * setup stops the test. Listing, cleaning up and the check for forgotten temporary files all go
 * through SortedNames.
 */
#include "tests/support/Files.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
/// Through the system, which lists a folder of any depth, unlike the run-time's directory iterator.
std::vector<std::wstring> SortedNames(const fs::path& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot list " + folder.string());
    do
    {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::ranges::sort(names);
    return names;
}

// Deletes depth first, since RemoveDirectoryW takes only empty folders. A path that does not exist
// is passed over.
void RemoveTree(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // A read-only attribute would make the deletion fail.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        DeleteFileW(path.c_str());
        return;
    }
    // A link to a folder is removed itself, but not followed, so what it points to stays.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        for (const std::wstring& name : SortedNames(path))
            RemoveTree(path / name);
    RemoveDirectoryW(path.c_str());
}
} // namespace

ScratchFolder::ScratchFolder()
{
    // Looked up once, so later folders keep this parent even if the temporary path changes in
    // between.
    static const fs::path parent = fs::temp_directory_path();
    static int count = 0;
    // create_directory gives false for a folder that already exists, such as one left by an
    // earlier process with the same identifier; the next number is then tried.
    do
        m_path = parent / (L"test" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++count));
    while (!fs::create_directory(m_path));
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(m_path);
}

std::wstring ScratchFolder::Write(std::wstring_view name, std::string_view content) const
{
    const std::wstring path = *this / name;
    std::ofstream file(fs::path(path), std::ios::binary);
    // Flushing before the check brings out errors that buffering would hide until the file closes.
    // A failed open ends up here too.
    if (!file.write(content.data(), static_cast<std::streamsize>(content.size())).flush())
        throw std::runtime_error("cannot write " + fs::path(path).string());
    return path;
}

std::wstring ScratchFolder::Write(std::wstring_view name, std::span<const std::uint8_t> content) const
{
    return Write(name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::wstring ScratchFolder::MakeDeepFolder(std::size_t length) const
{
    constexpr std::size_t kLongestName = 200;
    if (length <= m_path.size() + 1)
        throw std::invalid_argument("a deep folder must be longer than its parent");

    std::wstring relative;
    while (m_path.size() + 1 + relative.size() < length)
    {
        if (!relative.empty())
            relative += L'\\';
        // With an own path of 30 characters and a length of 300, the names get 200 and then 68: 30
        // + 1 + 200 + 1 + 68. With 201 left, the name takes 199, which leaves a separator and one
        // character.
        const std::size_t rest = length - m_path.size() - 1 - relative.size();
        // A name of one character would leave no room for the separator before the next one.
        const std::size_t name = rest <= kLongestName ? rest : std::min(kLongestName, rest - 2);
        relative.append(name, L'd');
        if (!CreateDirectoryW((*this / relative).c_str(), nullptr))
            throw std::runtime_error("cannot make a deep folder");
    }
    return relative;
}

std::vector<std::wstring> ScratchFolder::Names() const
{
    return SortedNames(m_path);
}

std::string FileText(const std::wstring& path)
{
    std::ifstream file(fs::path(path), std::ios::binary | std::ios::ate);
    // The file opens at its end, so the position is its size. If opening failed, the size is 0 and
    // the read below fails and throws.
    std::string text(file ? static_cast<std::size_t>(file.tellg()) : 0, '\0');
    if (!file.seekg(0).read(text.data(), static_cast<std::streamsize>(text.size())))
        throw std::runtime_error("cannot read " + fs::path(path).string());
    return text;
}

std::vector<std::uint8_t> FileContent(const std::wstring& path)
{
    const std::string text = FileText(path);
    return {text.begin(), text.end()};
}

UniqueHandle HoldOpen(const std::wstring& path, DWORD share)
{
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which has to become null for the check
    // below to see it.
    UniqueHandle file(
        NullIfInvalid(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)));
    if (!file)
        throw std::runtime_error("cannot open a file to hold it");
    return file;
}

std::vector<std::wstring> TemporaryFiles()
{
    return SortedNames(fs::temp_directory_path());
}

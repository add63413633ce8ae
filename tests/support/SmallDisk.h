#pragma once

#include "tests/support/Files.h"

#include <cstdint>
#include <string>
#include <vector>

/// A folder on a small file system of its own, which a test fills up to the last few bytes. Making one needs the
/// right to mount; without it `IsMounted` is false, and the test says so and skips.
class SmallDisk
{
public:
    /// The file system hands out room in pages of this size.
    static constexpr std::uint64_t kPage = 4096;

    SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    bool IsMounted() const { return m_mounted; }

    /// The path of an entry of the disk.
    std::wstring operator/(std::wstring_view name) const { return m_folder / name; }

    /// Sorted, and without the disk's own filler.
    std::vector<std::wstring> Names() const;

    /// Removes all that is on the disk.
    void Clear() const;

    /// Takes all the room of the disk but `bytes`, with a file of its own.
    void LeaveFree(std::uint64_t bytes) const;

    std::uint64_t Free() const;

private:
    ScratchFolder m_folder;
    bool m_mounted = false;
};

/// Sets the temporary folder of this process for a scope.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const std::wstring& folder);
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;
    ~TemporaryFolderAt();

private:
    std::wstring m_earlier;
};

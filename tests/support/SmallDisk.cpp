/*
 * Mounts a small tmpfs over a scratch folder by way of Linux commands, so that tests can run a
 * disk full. `LeaveFree` measures the room and writes a filler file that takes up the rest.
 * `TemporaryFolderAt` separately redirects the process's temporary folder for a scope.
 */
#include "tests/support/SmallDisk.h"

#include "tests/support/LinuxShell.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{
constexpr const wchar_t* kFiller = L"filler";

/// Large enough for every save of the tests, with room to spare.
constexpr const char* kCapacity = "4m";
} // namespace

SmallDisk::SmallDisk()
{
    const std::string path = LinuxPath(m_folder.Path());
    m_mounted = RunLinuxCommand(m_folder, std::string("mount -t tmpfs -o size=") + kCapacity + " tmpfs '" + path + "'")
                    .status == 0;
}

SmallDisk::~SmallDisk()
{
    // Runs before `m_folder` is destroyed, so the folder is no longer a mount point by then. The
    // lazy unmount also works while a file is still open.
    if (m_mounted)
        RunLinuxCommand(m_folder, "umount -l '" + LinuxPath(m_folder.Path()) + "'");
}

std::vector<std::wstring> SmallDisk::Names() const
{
    std::vector<std::wstring> names = m_folder.Names();
    std::erase(names, kFiller);
    return names;
}

void SmallDisk::Clear() const
{
    for (const std::wstring& name : m_folder.Names())
        std::filesystem::remove_all(m_folder / name);
}

void SmallDisk::LeaveFree(std::uint64_t bytes) const
{
    // The earlier filler goes first, so that its room counts as free again and calls may follow
    // each other with any size.
    std::filesystem::remove(m_folder / kFiller);
    const std::uint64_t free = Free();
    if (free < bytes)
        throw std::runtime_error("the disk has not that much room");
    std::ofstream filler(std::filesystem::path(m_folder / kFiller), std::ios::binary);
    const std::string block(kPage, '\0');
    // With 12288 bytes free and 4096 to leave, this writes two blocks; the last block may be
    // shorter.
    for (std::uint64_t left = free - bytes; left > 0; left -= std::min<std::uint64_t>(left, kPage))
        filler.write(block.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(left, kPage)));
    // Buffered bytes reach the disk only here, so a lack of room may not show before.
    if (!filler.flush())
        throw std::runtime_error("cannot fill the disk");
}

std::uint64_t SmallDisk::Free() const
{
    ULARGE_INTEGER free{};
    if (!GetDiskFreeSpaceExW(m_folder.Path().c_str(), &free, nullptr, nullptr))
        throw std::runtime_error("cannot see the room on the disk");
    return free.QuadPart;
}

TemporaryFolderAt::TemporaryFolderAt(const std::wstring& folder)
{
    const wchar_t* earlier = _wgetenv(L"TMP");
    // Copied at once, because changing the environment may invalidate the pointer.
    m_earlier = earlier ? earlier : L"";
    _wputenv_s(L"TMP", folder.c_str());
    _wputenv_s(L"TEMP", folder.c_str());
}

TemporaryFolderAt::~TemporaryFolderAt()
{
    _wputenv_s(L"TMP", m_earlier.c_str());
    _wputenv_s(L"TEMP", m_earlier.c_str());
}

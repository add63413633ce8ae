/*
 * Runs Linux commands from a Windows test program under Wine. The command goes into a shell script
 * in a scratch folder of its own, which leaves the output and exit status there as files. The
 * caller polls for the status file and then reads both.
 */
#include "tests/support/LinuxShell.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

namespace
{
constexpr int kTimeLimitSeconds = 120;

void StartShell(const std::string& script)
{
    std::string command = "Z:\\bin\\sh \"" + script + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot start the shell");
}

// Wine starts a Linux program but gives no handle to wait on, so the script's last act is to make a file.
void AwaitFile(const std::wstring& path)
{
    // Twice the limit that the script gives to timeout, so that normally the command is stopped
    // and reports its status before this wait gives up.
    const ULONGLONG deadline = GetTickCount64() + 2 * kTimeLimitSeconds * 1000;
    while (!std::filesystem::exists(path))
    {
        if (GetTickCount64() > deadline)
            throw std::runtime_error("the command did not end");
        Sleep(10);
    }
}
} // namespace

std::string LinuxPath(const std::wstring& path)
{
    using Translate = char*(__cdecl*)(const wchar_t*);
    // Only Wine's kernel32 exports this function, so elsewhere the pointer is null.
    const auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* const translated = translate ? translate(path.c_str()) : nullptr;
    if (!translated)
        throw std::runtime_error("the Linux shell is reached through Wine only");
    const std::string result = translated;
    // The caller owns the translated string, which lies on the process heap, so it is copied
    // first.
    HeapFree(GetProcessHeap(), 0, translated);
    return result;
}

ShellResult RunLinuxCommand(const ScratchFolder& folder, const std::string& command)
{
    const ScratchFolder job;
    std::string script = "job=$(dirname \"$0\")\n";
    script += "cd '" + LinuxPath(folder.Path()) + "'\n";
    // `command` must be a single command, as timeout and the redirections would cover only part of
    // a chain. When the time runs out, timeout gives status 124.
    script += "TMPDIR=$job timeout " + std::to_string(kTimeLimitSeconds) + ' ' + command +
              " </dev/null >\"$job/output\" 2>&1\n";
    // The status appears under its final name by a rename, so the waiting side cannot find it
    // still empty.
    script += "echo $? >\"$job/ended\" && mv \"$job/ended\" \"$job/status\"\n";

    StartShell(LinuxPath(job.Write(L"run.sh", script)));
    AwaitFile(job / L"status");
    return {std::stoi(FileText(job / L"status")), FileText(job / L"output")};
}

ShellResult RunBuiltProgram(const ScratchFolder& folder, const std::wstring& name, const std::string& arguments,
                            const std::string& launcher)
{
    wchar_t self[4096] = {};
    GetModuleFileNameW(nullptr, self, std::size(self));
    // The shell expands WINE from the environment, so it must be set there.
    const std::string program = LinuxPath(std::filesystem::path(self).replace_filename(name));
    return RunLinuxCommand(folder, launcher + " \"$WINE\" '" + program + "' " + arguments);
}

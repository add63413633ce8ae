#pragma once

#include "tests/support/Files.h"

#include <string>

struct ShellResult
{
    int status = 0;
    std::string output; ///< Standard output and standard error together.
};

/// How the Linux machine under Wine spells a Windows path.
std::string LinuxPath(const std::wstring& path);

/// Runs one program of the Linux machine in `folder`, and waits for it. `command` is words for the shell.
ShellResult RunLinuxCommand(const ScratchFolder& folder, const std::string& command);

/// Runs a Windows program that lies beside the tests in the same way. `launcher` is words for the shell too: a command
/// that starts the rest of the line.
ShellResult RunBuiltProgram(const ScratchFolder& folder, const std::wstring& name, const std::string& arguments,
                            const std::string& launcher = "");

#pragma once

#include "tests/support/Files.h"
#include "tests/support/LinuxShell.h"

#include <string>
#include <vector>

using GhostscriptResult = ShellResult;

/// Runs a PostScript program in the Linux machine's Ghostscript. The files of `folder` are reached by their bare
/// names, as in "(demo.pfb) run". `options` are words for the shell.
GhostscriptResult RunGhostscript(const ScratchFolder& folder, const std::string& program,
                                 const std::string& options = "-dNODISPLAY");

/// Runs the files of `folder` that `files` names, in that order, and then the program, in a Ghostscript that runs
/// safely (-dSAFER), as a print server does: it reads no other file.
GhostscriptResult RunSafeGhostscript(const ScratchFolder& folder, const std::vector<std::wstring>& files,
                                     const std::string& program);

#pragma once

#include "tests/support/Files.h"
#include "tests/support/LinuxShell.h"

#include <string>

using GhostscriptResult = ShellResult;

/// Runs a PostScript program in the Linux machine's Ghostscript. The files of `folder` are reached by their bare
/// names, as in "(demo.pfb) run". `options` are words for the shell.
GhostscriptResult RunGhostscript(const ScratchFolder& folder, const std::string& program,
                                 const std::string& options = "-dNODISPLAY");

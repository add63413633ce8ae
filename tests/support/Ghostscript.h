#pragma once

#include "tests/support/Files.h"

#include <string>

struct GhostscriptResult
{
    int status = 0;
    std::string output; ///< What the program printed, and the interpreter's complaints.
};

/// Runs a PostScript program in the Linux machine's Ghostscript. The files of `folder` are reached by their bare
/// names, as in "(demo.pfb) run". `options` are words for the shell.
GhostscriptResult RunGhostscript(const ScratchFolder& folder, const std::string& program,
                                 const std::string& options = "-dNODISPLAY");

#include "tests/support/Ghostscript.h"

GhostscriptResult RunGhostscript(const ScratchFolder& folder, const std::string& program, const std::string& options)
{
    const ScratchFolder job;
    const std::string file = LinuxPath(job.Write(L"program.ps", program));
    return RunLinuxCommand(folder, "gs -q -dBATCH -dNOPAUSE -dNOSAFER " + options + " -f '" + file + "'");
}

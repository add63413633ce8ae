#include "tests/support/Ghostscript.h"

namespace
{
GhostscriptResult Run(const ScratchFolder& folder, const std::string& options, const std::string& program)
{
    const ScratchFolder job;
    const std::string file = LinuxPath(job.Write(L"program.ps", program));
    return RunLinuxCommand(folder, "gs -q -dBATCH -dNOPAUSE " + options + " -f '" + file + "'");
}
} // namespace

GhostscriptResult RunGhostscript(const ScratchFolder& folder, const std::string& program, const std::string& options)
{
    return Run(folder, "-dNOSAFER " + options, program);
}

GhostscriptResult RunSafeGhostscript(const ScratchFolder& folder, const std::vector<std::wstring>& files,
                                     const std::string& program)
{
    // A safe run reads the files named on its command line. They are named in full, for a short name is looked for
    // in Ghostscript's own folders first.
    std::string options = "-dSAFER -dNODISPLAY";
    for (const std::wstring& file : files)
        options += " -f '" + LinuxPath(folder / file) + "'";
    return Run(folder, options, program);
}

#include "tests/support/FontTools.h"

#include "tests/support/Fonts.h"
#include "tests/support/LinuxShell.h"

#include <stdexcept>

namespace
{
// The Python on the path of the test machine need not have fontTools; the system's has.
constexpr char kPython[] = "/usr/bin/python3";

constexpr char kKeepMacintoshRoman[] = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
font['cmap'].tables = [t for t in font['cmap'].tables if (t.platformID, t.platEncID) == (1, 0)]
font.save(sys.argv[2])
)";
} // namespace

std::wstring MacintoshOnlyDejaVuSans(const ScratchFolder& folder)
{
    const std::wstring script = folder.Write(L"macintosh.py", kKeepMacintoshRoman);
    const std::wstring font = folder / L"Macintosh.ttf";
    const auto [status, output] = RunLinuxCommand(folder, std::string(kPython) + " '" + LinuxPath(script) + "' '" +
                                                              LinuxPath(DejaVuSansFile()) + "' Macintosh.ttf");
    if (status != 0)
        throw std::runtime_error("fontTools did not write the font: " + output);
    return font;
}

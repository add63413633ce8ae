#include "tests/support/FontTools.h"

#include "tests/support/LinuxShell.h"

#include <stdexcept>

namespace
{
// The system's own Python, which has fontTools.
constexpr const char* kStripNames = R"(/usr/bin/python3 -c '
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
kept = [int(id) for id in sys.argv[3].split(",") if id]
if kept:
    font["name"].names = [record for record in font["name"].names if record.nameID in kept]
else:
    del font["name"]
font.save(sys.argv[2])
')";
} // namespace

std::wstring CopyWithoutNames(const ScratchFolder& folder, const std::wstring& font, const std::wstring& name,
                              const std::string& keptNameIds)
{
    const std::wstring copy = folder / name;
    const auto [status, output] = RunLinuxCommand(folder, std::string(kStripNames) + " '" + LinuxPath(font) + "' '" +
                                                              LinuxPath(copy) + "' '" + keptNameIds + "'");
    if (status != 0)
        throw std::runtime_error("fontTools could not copy the font: " + output);
    return copy;
}

#include "tests/support/FontTools.h"

#include "tests/support/Fonts.h"
#include "tests/support/LinuxShell.h"

#include <stdexcept>

namespace
{
constexpr char kStripNames[] = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
kept = [int(id) for id in sys.argv[3].split(",") if id]
if kept:
    font["name"].names = [record for record in font["name"].names if record.nameID in kept]
else:
    del font["name"]
font.save(sys.argv[2])
)";

constexpr char kKeepMacintoshRoman[] = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
font["cmap"].tables = [t for t in font["cmap"].tables if (t.platformID, t.platEncID) == (1, 0)]
font.save(sys.argv[2])
)";

// The name comes in hexadecimal UTF-8, so that the shell hands over any character.
constexpr char kSetPostScriptName[] = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
table = font["name"]
table.names = [record for record in table.names if record.nameID != 6]
table.setName(bytes.fromhex(sys.argv[3]).decode("utf-8"), 6, 3, 1, 0x409)
font.save(sys.argv[2])
)";

// Each drawing of a bar leaves its glyph in `pen`, for kSaveBarFont to save.
constexpr char kOverlappingBoxes[] = R"(import sys
from fontTools.pens.ttGlyphPen import TTGlyphPen
pen = TTGlyphPen(None)
for left, right in ((0, 600), (400, 1000)):
    pen.moveTo((left, 0))
    pen.lineTo((left, 40))
    pen.lineTo((right, 40))
    pen.lineTo((right, 0))
    pen.closePath()
)";

constexpr char kFlatCurvedBar[] = R"(import sys
from fontTools.pens.ttGlyphPen import TTGlyphPen
pen = TTGlyphPen(None)
pen.moveTo((1000, 20))
pen.qCurveTo((500, 10), (0, 0))
pen.lineTo((0, 20))
pen.qCurveTo((500, 30), (1000, 40))
pen.closePath()
)";

constexpr char kSaveBarFont[] = R"(
from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib.tables._g_l_y_f import flagOverlapSimple
bar = pen.glyph()
bar.flags[0] |= flagOverlapSimple
builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder([".notdef", "bar"])
builder.setupCharacterMap({0x25AC: "bar"})
builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "bar": bar})
builder.setupHorizontalMetrics({".notdef": (500, 0), "bar": (1000, 0)})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Overlapping Bar", "styleName": "Regular"})
builder.setupOS2()
builder.setupPost()
builder.save(sys.argv[1])
)";

/// Runs a script of fontTools that writes a font, with the given words for the shell after it.
void RunFontTools(const ScratchFolder& folder, const std::string& script, const std::string& arguments)
{
    // The Python on the path of the test machine need not have fontTools; the system's has. The scripts hold no
    // single quote, so the shell hands them over whole.
    const auto [status, output] = RunLinuxCommand(folder, "/usr/bin/python3 -c '" + script + "' " + arguments);
    if (status != 0)
        throw std::runtime_error("fontTools did not write the font: " + output);
}

/// Runs a script of fontTools that reads `font` and writes `copy`, with further words for the shell after them.
std::wstring CopyThroughFontTools(const ScratchFolder& folder, const char* script, const std::wstring& font,
                                  const std::wstring& copy, const std::string& arguments = "")
{
    RunFontTools(folder, script, "'" + LinuxPath(font) + "' '" + LinuxPath(copy) + "' " + arguments);
    return copy;
}
} // namespace

std::wstring CopyWithoutNames(const ScratchFolder& folder, const std::wstring& font, const std::wstring& name,
                              const std::string& keptNameIds)
{
    return CopyThroughFontTools(folder, kStripNames, font, folder / name, "'" + keptNameIds + "'");
}

std::wstring MacintoshOnlyDejaVuSans(const ScratchFolder& folder)
{
    return CopyThroughFontTools(folder, kKeepMacintoshRoman, DejaVuSansFile(), folder / L"Macintosh.ttf");
}

std::wstring CopyWithPostScriptName(const ScratchFolder& folder, const std::wstring& font, const std::wstring& name,
                                    std::string_view postScriptName)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : postScriptName)
        hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    return CopyThroughFontTools(folder, kSetPostScriptName, font, folder / name, hex);
}

namespace
{
/// Saves the bar that `drawing` draws as a font of its own in the folder under `name`. Gives its path.
std::wstring BarFont(const ScratchFolder& folder, const char* drawing, const std::wstring& name)
{
    const std::wstring font = folder / name;
    RunFontTools(folder, std::string(drawing) + kSaveBarFont, "'" + LinuxPath(font) + "'");
    return font;
}
} // namespace

std::wstring OverlappingBarFont(const ScratchFolder& folder)
{
    return BarFont(folder, kOverlappingBoxes, L"OverlappingBar.ttf");
}

std::wstring FlatCurvedBarFont(const ScratchFolder& folder)
{
    return BarFont(folder, kFlatCurvedBar, L"FlatCurvedBar.ttf");
}

/*
 * Builds the full path of each test font from TEST_FONT_FOLDER, a string literal that the build
 * must define. Nothing here checks that a font exists.
 */
#include "tests/support/Fonts.h"

#include <filesystem>

namespace
{
// The parts are written with forward slashes; make_preferred turns them into backslashes.
std::wstring InstalledFont(const char* name)
{
    // Wine shows the Linux tree as drive Z.
    return (std::filesystem::path("Z:" TEST_FONT_FOLDER) / name).make_preferred();
}
} // namespace

std::wstring DejaVuSansFile()
{
    return InstalledFont("truetype/dejavu/DejaVuSans.ttf");
}

std::wstring IpaGothicFile()
{
    return InstalledFont("opentype/ipafont-gothic/ipag.ttf");
}

std::wstring NimbusSansOtfFile()
{
    return InstalledFont("opentype/urw-base35/NimbusSans-Regular.otf");
}

std::wstring NimbusSansPfbFile()
{
    return InstalledFont("X11/Type1/NimbusSans-Regular.pfb");
}

std::wstring NimbusRomanPfbFile()
{
    return InstalledFont("X11/Type1/NimbusRoman-Regular.pfb");
}

std::wstring NotoSansCjkFile()
{
    return InstalledFont("opentype/noto/NotoSansCJK-Regular.ttc");
}

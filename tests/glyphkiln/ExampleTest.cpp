// The example program, run as its user runs it.

#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/LinuxShell.h"
#include "tests/support/RasterSet.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <map>

namespace
{
/// The Unicode value of each GCGID of a single-byte code page file, going by what Windows knows of code page 500.
std::map<afp::Data, wchar_t> UnicodesOf(const std::wstring& codePage)
{
    const afp::Field index = afp::Only(afp::ReadFields(codePage), afp::kCPI);
    std::map<afp::Data, wchar_t> unicodes;
    for (std::size_t at = 0; at < index.data.size(); at += 10)
    {
        const char code = static_cast<char>(index.U8(at + 9));
        EXPECT_EQ(MultiByteToWideChar(500, 0, &code, 1, &unicodes[index.Slice(at, 8)], 1), 1);
    }
    return unicodes;
}

TEST(Example, WritesEveryPatternAsTheEngineRendersIt)
{
    const ScratchFolder folder;
    const auto [status, output] = RunBuiltProgram(folder, L"convert.exe", "'" + LinuxPath(DejaVuSansFile()) + "' out");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "out/T1V10500\nout/C0DEMO10\nout/X0DEMO10\nout/preview.bmp\n"
                      "out/demo.pfb\nout/demo.afm\nout/demo.pfm\nout/CZDEMO\nout/XZDEMO\n"
                      "out/CZDEMOC\nout/DejaVuSans.CID\nout/DEMO-H.CMP\nout/UNICODE-UCS2.CMP\n");

    const std::map<afp::Data, wchar_t> unicodes = UnicodesOf(folder / L"out\\T1V10500");
    const RasterSet set(folder / L"out\\C0DEMO10");
    ASSERT_EQ(unicodes.size(), 191u);
    ASSERT_EQ(set.indexes.at(0).data.size(), 191u * 28);

    const OracleFace face(DejaVuSansFile());
    FT_Set_Char_Size(face, 0, 10 * 64, 300, 300);
    std::size_t group = 0;
    for (const auto& [gcgid, unicode] : unicodes)
    {
        EXPECT_EQ(set.Index(group).Slice(0, 8), gcgid);
        EXPECT_EQ(set.InkAt(group++), EngineInk(face, unicode)) << int{unicode};
    }
}

TEST(Example, RefusesAFileThatIsNoFont)
{
    const ScratchFolder folder;
    folder.Write(L"letter.txt", "Dear customer");
    const auto [status, output] = RunBuiltProgram(folder, L"convert.exe", "letter.txt out");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, testing::HasSubstr("Internal text engine initializes the font face failed"));
    EXPECT_FALSE(std::filesystem::exists(folder / L"out\\C0DEMO10"));
}

TEST(Example, RefusesAFontWithOnlyAMacintoshCharmap)
{
    const ScratchFolder folder;
    MacintoshOnlyDejaVuSans(folder);
    const auto [status, output] = RunBuiltProgram(folder, L"convert.exe", "Macintosh.ttf out");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, testing::HasSubstr("This version does not support the font encoding"));
}
} // namespace

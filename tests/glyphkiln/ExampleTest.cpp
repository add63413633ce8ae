// The example program, run as its user runs it.

#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/LinuxShell.h"
#include "tests/support/RasterSet.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

using testing::HasSubstr;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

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

/// What the example lists, in its order, after a complete run into "out".
const std::vector<std::string> kAllFiles{"T1V10500",       "C0DEMO10",   "X0DEMO10",        "preview.bmp", "demo.pfb",
                                         "demo.afm",       "demo.pfm",   "CZDEMO",          "XZDEMO",      "CZDEMOC",
                                         "DejaVuSans.CID", "DEMO-H.CMP", "UNICODE-UCS2.CMP"};

struct Conversion
{
    int status = 0;
    std::string names;  ///< standard output
    std::string errors; ///< standard error
};

/// Converts a font into the folder "out". `launcher` is words for the shell that start the program.
Conversion ConvertFont(const ScratchFolder& folder, const std::wstring& font, const std::string& launcher = "")
{
    const auto [status, names] = RunBuiltProgram(folder, L"convert.exe", "'" + LinuxPath(font) + "' out",
                                                 launcher + " sh -c 'exec \"$@\" 2>errors.txt' sh");
    return {status, names, FileText(folder / L"errors.txt")};
}

Conversion ConvertDejaVuSans(const ScratchFolder& folder, const std::string& launcher = "")
{
    return ConvertFont(folder, DejaVuSansFile(), launcher);
}

/// Leaves a file in "out" as an earlier run would have.
std::wstring PlantEarlierFile(const ScratchFolder& folder, const std::string& name)
{
    CreateDirectoryW((folder / L"out").c_str(), nullptr);
    return folder.Write(L"out\\" + std::filesystem::path(name).wstring(), "the earlier file");
}

/// The example's listing of the first files, up to the one named.
std::string ListingUpTo(const std::string& last, const std::vector<std::string>& files = kAllFiles)
{
    std::string listing;
    for (std::size_t i = 0; i < files.size() && files[i] != last; ++i)
        listing += "out/" + files[i] + '\n';
    return listing;
}

/// In UTF-8, as the example lists them.
std::vector<std::string> NamesInOut(const ScratchFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / L"out"))
    {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

TEST(Example, WritesEveryPatternAsTheEngineRendersIt)
{
    const ScratchFolder folder;
    const Conversion run = ConvertDejaVuSans(folder);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.names, ListingUpTo(""));
    EXPECT_EQ(run.errors, "");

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
    EXPECT_THAT(output, HasSubstr("Internal text engine initializes the font face failed"));
    EXPECT_FALSE(std::filesystem::exists(folder / L"out\\C0DEMO10"));
}

TEST(Example, StopsWithTheReasonAtAFileThatItCannotReplace)
{
    // The code page's reason is the library's message, which goes to standard error too.
    for (const std::string file : {"T1V10500", "preview.bmp", "XZDEMO"})
    {
        const ScratchFolder folder;
        ASSERT_TRUE(SetFileAttributesW(PlantEarlierFile(folder, file).c_str(), FILE_ATTRIBUTE_READONLY));
        const Conversion run = ConvertDejaVuSans(folder);

        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.names, ListingUpTo(file));
        EXPECT_THAT(run.errors, HasSubstr(file + '\'')) << file;
        EXPECT_EQ(FileText(folder / (L"out\\" + std::filesystem::path(file).wstring())), "the earlier file") << file;

        std::vector<std::string> written(kAllFiles.begin(), std::ranges::find(kAllFiles, file) + 1);
        EXPECT_THAT(NamesInOut(folder), UnorderedElementsAreArray(written)) << "no draft stays";
    }
}

TEST(Example, KeepsTheEarlierPictureWhenTheNewOneDoesNotFitOnTheDisk)
{
    // Linux lets the program write no file beyond 256 KiB, which Wine reports as a full disk. The picture is the first
    // file that large.
    const ScratchFolder folder;
    PlantEarlierFile(folder, "preview.bmp");
    const Conversion run = ConvertDejaVuSans(folder, "env --ignore-signal=XFSZ prlimit --fsize=262144");

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.names, ListingUpTo("preview.bmp"));
    EXPECT_THAT(run.errors, HasSubstr("preview.bmp'"));
    EXPECT_EQ(FileText(folder / L"out\\preview.bmp"), "the earlier file");
    EXPECT_THAT(NamesInOut(folder), UnorderedElementsAre("T1V10500", "C0DEMO10", "X0DEMO10", "preview.bmp"));
}

TEST(Example, NamesTheCIDFontOfThisRunAndNotANewerOne)
{
    // As the clock of the file system tells, an earlier run of another font may have exported its CIDFont as late.
    const ScratchFolder folder;
    const std::wstring other = PlantEarlierFile(folder, "Other.CID");
    std::filesystem::last_write_time(other, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24));

    const Conversion run = ConvertDejaVuSans(folder);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.names, ListingUpTo(""));
}

TEST(Example, ListsTheCIDFontUnderTheNameThatTheExportGaveIt)
{
    // No name from a font may open a device. Names that only look like one are left as they are.
    const std::string unicode = std::string("\xC3\x9Cn\xC3\xAF") + "c\xC3\xB8" + "d\xC3\xA9"; // «Ünïcødé» in UTF-8
    const struct
    {
        std::string fontName; ///< its PostScript name, in UTF-8
        std::string cidFont;  ///< the file that the export writes
    } cases[] = {
        {"CON", "_CON.CID"},
        {"con", "_con.CID"},
        {"Nul.Bold", "_Nul.Bold.CID"},
        {"COM1", "_COM1.CID"},
        {"lpt9.x", "_lpt9.x.CID"},
        {"Aux", "_Aux.CID"},
        {"PRN.Regular", "_PRN.Regular.CID"},
        {"CONSOLE", "CONSOLE.CID"},
        {"COM10", "COM10.CID"},
        {"  Leading", "__Leading.CID"}, // a PostScript name has underscores for blanks
        {"A<b>c:d\"e/f\\g|h?i*j", "A_b_c_d_e_f_g_h_i_j.CID"},
        {unicode, unicode + ".CID"},
    };
    for (const auto& [fontName, cidFont] : cases)
    {
        const ScratchFolder folder;
        const Conversion run =
            ConvertFont(folder, CopyWithPostScriptName(folder, DejaVuSansFile(), L"font.ttf", fontName));
        ASSERT_EQ(run.status, 0) << fontName << ": " << run.errors;

        std::vector<std::string> files = kAllFiles;
        std::ranges::replace(files, std::string("DejaVuSans.CID"), cidFont);
        EXPECT_EQ(run.names, ListingUpTo("", files)) << fontName;
        EXPECT_THAT(NamesInOut(folder), UnorderedElementsAreArray(files)) << fontName << ": every file listed exists";
    }
}

TEST(Example, RefusesAFontWithOnlyAMacintoshCharmap)
{
    const ScratchFolder folder;
    MacintoshOnlyDejaVuSans(folder);
    const auto [status, output] = RunBuiltProgram(folder, L"convert.exe", "Macintosh.ttf out");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("This version does not support the font encoding"));
    EXPECT_THAT(NamesInOut(folder), UnorderedElementsAre("T1V10500")) << "no coded font names a missing set";
}
} // namespace

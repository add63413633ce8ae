// Saves that meet a real write error. Each test starts itself again in a process that Linux lets write no file beyond
// 16 KiB, which Wine reports as a full disk.

#include "glyphkiln/Glyphkiln.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/LinuxShell.h"
#include "tests/support/Messages.h"
#include "tests/support/RasterSaveFixture.h"

#include <cstdlib>
#include <map>

using testing::HasSubstr;
using testing::StartsWith;

namespace
{
/// So many characters make a set too large, while a font of one glyph, and so the temporary files, stay small.
constexpr int kCharacterCount = 250;

class FullDisk : public RasterSaveFixture
{
protected:
    FullDisk() : RasterSaveFixture(DejaVuSansFile())
    {
        param.fontFile = font.c_str();
        for (int i = 0; i < kCharacterCount; ++i)
            AddChar(std::to_string(10000000 + i), 'A', 0x4100 + i);
    }

    /// In any other process, runs the current test in the limited one and takes over its verdict.
    bool IsLimited() const
    {
        if (std::getenv("FILE_SIZE_IS_LIMITED"))
            return true;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto [status, output] =
            RunBuiltProgram(folder, L"glyphkiln_tests.exe", "--gtest_filter=FullDisk." + test,
                            "env --ignore-signal=XFSZ FILE_SIZE_IS_LIMITED=1 prlimit --fsize=16384");
        EXPECT_EQ(status, 0) << output;
        EXPECT_THAT(output, HasSubstr("[  PASSED  ] 1 test."));
        return false;
    }

    /// `save` gives its message. It must blame `victim`, and leave all the `others` as they were too.
    template <class Save>
    void ExpectFailure(const std::wstring& victim, std::initializer_list<std::wstring> others, Save save)
    {
        folder.Write(victim, "earlier");
        for (const std::wstring& name : others)
            folder.Write(name, "another");

        const auto before = Files();
        EXPECT_THAT(std::wstring(save().View()),
                    HasSubstr(L"Write the file '" + folder / victim + L"' failed: Disk full"));
        EXPECT_EQ(Files(), before) << victim;
    }

    /// The coded font and code pages, which are complete before a raster set is begun, may be new.
    std::map<std::wstring, std::string> Files() const
    {
        std::map<std::wstring, std::string> files;
        for (const std::wstring& name : folder.Names())
        {
            if (name != L"X0" && name != L"41")
                files[name] = FileText(folder / name);
        }
        return files;
    }

    template <class Char>
    static BString Refusal(bool saved, const Char* message)
    {
        return saved ? BString(L"saved") : BString(message);
    }

    wchar_t reason[256] = {};
};

TEST_F(FullDisk, RasterSavesKeepTheEarlierFiles)
{
    if (!IsLimited())
        return;

    AddSize(10, L"X0", L"C0");
    ExpectFailure(L"C0", {}, [&] {
        return Refusal(SaveSBBitmapFont(font.c_str(), 0, 0, codePage, L"", 300, false, false, false, 5, 5, 0, sizes,
                                        codedFonts, charSets, characters, error),
                       error);
    });
    ExpectFailure(L"C041", {}, [&] { return Refusal(SaveDBBitmapFont(param, error), error); });

    BBitmapChsLoader loader(folder.Write(L"small", afp::JoinFields(afp::TwoCharacterSet())).c_str());
    const TCharPattern large{.name = "LC010000", .width = 400, .height = 400, .metrics = {}};
    int end = -1;
    ASSERT_TRUE(loader.InsertChar(end, &large));
    ExpectFailure(L"small", {}, [&] {
        return Refusal(loader.SaveCharSet(loader.GetChsFile(), &loader.GetFocaInfo(), reason), reason);
    });

    CCodeAPairArray pairs(2000);
    ExpectFailure(L"T1", {}, [&] {
        const auto save = [&] {
            EXPECT_FALSE(BCodepageUtil::Save(folder.Path().c_str(), L"T1", L"", codePage, pairs));
        };
        return BString(MessagesOf(save).c_str());
    });
}

TEST_F(FullDisk, OutlineSavesKeepTheEarlierFilesAndTheirBackups)
{
    if (!IsLimited())
        return;

    std::vector<std::string> gcgids;
    std::deque<TCMapCode> codes;
    TCMapRequest cmap{.name = L"Map", .codes = {}};
    for (const TGCGIDAPair* character : characters)
    {
        gcgids.push_back(character->gcgid);
        cmap.codes.push_back(&codes.emplace_back(TCMapCode{.code = character->code, .unicode = 'A'}));
        gcgids.back().copy(codes.back().gcgid, 8);
    }

    const std::wstring set = folder / L"CZ";
    const auto saveType1 = [&](bool allGlyphs) {
        const char* page[256] = {nullptr, "LA020000,65"};
        return Refusal(SaveType1Font(false, (folder / L"t.pfb").c_str(), font.c_str(), 0, L"", L"", set.c_str(),
                                     allGlyphs, 0, gcgids, std::vector<int>(gcgids.size(), 'A'), page, reason),
                       reason);
    };
    ExpectFailure(L"CZ", {L"CZ.bak", L"t.pfb", L"t.bak", L"t.afm"}, [&] { return saveType1(false); });

    const std::vector<TCMapRequest*> cmaps{&cmap};
    TSaveCIDParam cid{.fontFile = font.c_str(), .charSetFile = set.c_str(), .exportFiles = true, .cmaps = &cmaps};
    ExpectFailure(L"CZ", {L"DejaVuSans.CID", L"DejaVuSans.bak", L"Map.CMP"},
                  [&] { return Refusal(SaveCIDFont(cid, reason), reason); });

    BPFBDrawing drawing;
    ASSERT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));
    ExpectFailure(L"t.pfb", {}, [&] { return Refusal(drawing.Save((folder / L"t.pfb").c_str(), reason), reason); });

    // With all glyphs, it is the temporary font that does not fit.
    const auto before = Files();
    EXPECT_THAT(std::wstring(saveType1(true).View()), StartsWith(L"Create PFB file '"));
    cid.allGlyphs = true;
    EXPECT_EQ(Refusal(SaveCIDFont(cid, reason), reason), L"Could not open a temporary file for the CID Font");
    EXPECT_EQ(Files(), before);
}
} // namespace

// Saves that meet a real write error. The tests of `FullDisk` start themselves again in a process that Linux lets write
// no file beyond 16 KiB, which Wine reports as a full disk. Those of `SmallDisk` fill a small file system, which holds
// the temporary folder as well, so that each file of a save in turn is the one that finds no room.

#include "glyphkiln/Glyphkiln.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/LinuxShell.h"
#include "tests/support/Messages.h"
#include "tests/support/RasterSaveFixture.h"
#include "tests/support/SmallDisk.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

using testing::Eq;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

namespace
{
template <class Char>
BString Refusal(bool saved, const Char* message)
{
    return saved ? BString(L"saved") : BString(message);
}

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

    /// A double-byte code page, which is complete before its raster set is begun, may be new.
    std::map<std::wstring, std::string> Files() const
    {
        std::map<std::wstring, std::string> files;
        for (const std::wstring& name : folder.Names())
        {
            if (name != L"41")
                files[name] = FileText(folder / name);
        }
        return files;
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

/// An earlier file of some pages, larger than its backup: a copy of it must find room beyond what the backup takes.
const std::string kEarlierFile(3 * SmallDisk::kPage, 'e');

using FileContents = std::map<std::wstring, std::string>;
using Messages = std::vector<testing::Matcher<std::wstring>>;

/// Saves into "out" on a small disk, with the temporary folder in "temp" beside it.
class SmallDiskSaves : public RasterSaveFixture
{
protected:
    SmallDiskSaves() : RasterSaveFixture(DejaVuSansFile())
    {
        for (const char letter : {'A', 'B', 'O'})
        {
            gcgids.push_back(std::string("L") + letter + "020000");
            codes.push_back(letter);
        }
        out = disk / L"out";
        type1Set = out + L"\\CZ";
        type1Font = out + L"\\t.pfb";
    }

    /// Runs `save` with more room each time, a page more, from none until it succeeds. Each failure must leave the
    /// `earlier` files as they were and nothing else, in "out" and in the temporary folder; the success must write
    /// what it writes with all the room it wants. Gives the messages of the failures.
    template <class Save>
    std::set<std::wstring> FillUp(const FileContents& earlier, Save save)
    {
        Prepare(earlier, std::nullopt);
        EXPECT_EQ(save(), L"saved");
        const FileContents complete = Files();

        std::set<std::wstring> messages;
        for (std::uint64_t pages = 0; pages < kMaxPages; ++pages)
        {
            Prepare(earlier, pages * SmallDisk::kPage);
            const BString result = save();
            EXPECT_THAT(Names(disk / L"temp"), IsEmpty()) << pages;
            if (result == L"saved")
            {
                EXPECT_EQ(Files(), complete) << pages;
                return messages;
            }
            EXPECT_EQ(Files(), earlier) << result.cx_str();
            messages.insert(result.cx_str());
        }
        ADD_FAILURE() << "the save never succeeds";
        return messages;
    }

    void Prepare(const FileContents& earlier, std::optional<std::uint64_t> free)
    {
        disk.Clear();
        std::filesystem::create_directory(out);
        std::filesystem::create_directory(disk / L"temp");
        for (const auto& [name, content] : earlier)
            std::ofstream(std::filesystem::path(out + L'\\' + name), std::ios::binary) << content;
        if (free)
            disk.LeaveFree(*free);
        // The CMaps have random identifiers.
        std::srand(1);
    }

    FileContents Files() const
    {
        FileContents files;
        for (const std::wstring& name : Names(out))
            files[name] = FileText(out + L'\\' + name);
        return files;
    }

    static std::vector<std::wstring> Names(const std::wstring& folder)
    {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    }

    /// Saves with the temporary folder on the disk.
    template <class Save>
    BString OnDisk(Save save)
    {
        const TemporaryFolderAt temporaries(disk / L"temp");
        return save();
    }

    /// The earlier files of a Type 1 save to "CZ" and "t.pfb", with their backups.
    static FileContents EarlierType1Files()
    {
        return {{L"CZ", kEarlierFile}, {L"CZ.bak", "older set"}, {L"t.pfb", kEarlierFile}, {L"t.bak", "older font"}};
    }

    /// What a Type 1 save to `type1Set` and `type1Font` says when a temporary file, an output or a backup finds no
    /// room.
    Messages Type1Refusals() const
    {
        return {StartsWith(L"Create PFB file '" + disk / L"temp\\"),
                Eq(L"Could not open a temporary file for AFM"),
                Eq(L"Could not open a temporary file for PFM"),
                StartsWith(L"Write the file '" + type1Set + L"' failed: Disk full"),
                StartsWith(L"Write the file '" + type1Font + L"' failed: Disk full"),
                Eq(L"Back up the file '" + type1Set + L"' failed."),
                Eq(L"Back up the file '" + type1Font + L"' failed.")};
    }

    static constexpr std::uint64_t kMaxPages = 200;

    SmallDisk disk;
    std::wstring out;
    std::wstring type1Set;
    std::wstring type1Font;
    std::vector<std::string> gcgids;
    std::vector<int> codes;
    wchar_t reason[256] = {};
};

TEST_F(SmallDiskSaves, Type1FontsKeepTheEarlierFilesAndTheirBackups)
{
    if (!disk.IsMounted())
        GTEST_SKIP() << "No small file system can be mounted here.";

    const char* page[256] = {nullptr, "LA020000,65", "LB020000,66", "LO020000,79"};
    const auto save = [&] {
        return OnDisk([&] {
            return Refusal(SaveType1Font(false, type1Font.c_str(), font.c_str(), 0, L"", L"", type1Set.c_str(), false,
                                         0, gcgids, codes, page, reason),
                           reason);
        });
    };
    const FileContents earlier = EarlierType1Files();
    Messages expected = Type1Refusals();
    expected.push_back(StartsWith(L"Write the file '" + out + L"\\t.afm' failed: Disk full"));
    expected.push_back(StartsWith(L"Write the file '" + out + L"\\t.pfm' failed: Disk full"));
    EXPECT_THAT(FillUp(earlier, save), IsSupersetOf(expected));
}

TEST_F(SmallDiskSaves, TracedFontsAndDrawingsKeepTheEarlierFiles)
{
    if (!disk.IsMounted())
        GTEST_SKIP() << "No small file system can be mounted here.";

    for (const char letter : {'A', 'B', 'O'})
        AddChar(std::string("L") + letter + "020000", letter);
    AddSize(14, L"X0RASTER", L"C0RASTER");
    ASSERT_TRUE(SaveSBBitmapFont(font.c_str(), 0, 0, codePage, L"Sample Face", 300, false, false, false, 5, 5, 0, sizes,
                                 codedFonts, charSets, characters, error));
    const BBitmapChsLoader raster(charSets.GetAt(0));
    const auto trace = [&] {
        return OnDisk([&] {
            return Refusal(raster.ExportPFB({}, {}, type1Font.c_str(), type1Set.c_str(), 14, 1, 1.0, reason), reason);
        });
    };
    EXPECT_THAT(FillUp(EarlierType1Files(), trace), IsSupersetOf(Type1Refusals()));

    BPFBDrawing drawing;
    ASSERT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));
    const std::wstring pfa = out + L"\\t.pfa";
    const auto save = [&] { return OnDisk([&] { return Refusal(drawing.Save(pfa.c_str(), reason), reason); }); };
    const Messages saved{StartsWith(L"Create PFB file '" + disk / L"temp\\"),
                         StartsWith(L"Write the file '" + pfa + L"' failed: Disk full")};
    EXPECT_THAT(FillUp({{L"t.pfa", "earlier font"}}, save), IsSupersetOf(saved));
}

TEST_F(SmallDiskSaves, CIDFontsKeepTheEarlierFilesAndTheirBackups)
{
    if (!disk.IsMounted())
        GTEST_SKIP() << "No small file system can be mounted here.";

    std::deque<TCMapCode> records;
    TCMapRequest cmap{.name = L"Map", .codes = {}};
    for (std::size_t i = 0; i < gcgids.size(); ++i)
    {
        TCMapCode& record = records.emplace_back(TCMapCode{.code = 0x41 + static_cast<int>(i), .unicode = codes[i]});
        gcgids[i].copy(record.gcgid, 8);
        cmap.codes.push_back(&record);
    }
    const std::vector<TCMapRequest*> cmaps{&cmap};
    const std::wstring set = out + L"\\CZ";
    TSaveCIDParam param{.fontFile = font.c_str(), .charSetFile = set.c_str(), .exportFiles = true, .cmaps = &cmaps};
    const auto save = [&] { return OnDisk([&] { return Refusal(SaveCIDFont(param, reason), reason); }); };

    const Messages expected{Eq(L"Could not open a temporary file for the CID Font"),
                            Eq(L"Could not open a temporary file for the cmap 'Map'"),
                            StartsWith(L"Write the file '" + out + L"\\Map.CMP' failed: Disk full"),
                            StartsWith(L"Write the file '" + set + L"' failed: Disk full"),
                            StartsWith(L"Write the file '" + out + L"\\DejaVuSans.CID' failed: Disk full"),
                            StartsWith(L"Write the file '" + out + L"\\UNICODE-UCS2.CMP' failed: Disk full"),
                            Eq(L"Back up the file '" + out + L"\\DejaVuSans.CID' failed.")};
    EXPECT_THAT(FillUp({{L"CZ", "earlier set"},
                        {L"DejaVuSans.CID", kEarlierFile},
                        {L"DejaVuSans.bak", "older font"},
                        {L"Map.CMP", "earlier map"},
                        {L"UNICODE-UCS2.CMP", "earlier map"}},
                       save),
                IsSupersetOf(expected));
}
} // namespace

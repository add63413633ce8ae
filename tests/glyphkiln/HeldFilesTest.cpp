// Every writer saves again over its earlier files while another program holds one of them, in each way that a
// viewer, an editor or a print server may hold it. A save lands whole, or fails, names the file, and leaves the folder
// as it was.

#include "glyphkiln/Glyphkiln.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/Messages.h"
#include "tests/support/RasterSaveFixture.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

using testing::HasSubstr;

namespace
{

/// Nothing when the save landed; else its reason.
using Outcome = std::optional<std::wstring>;

// Takes a reason of either character width, because SaveSBBitmapFont and SaveDBBitmapFont fill a
// char buffer and the other callers pass a wchar_t one; BString turns both into wide text.
template <class Char>
Outcome OutcomeOf(bool saved, const Char* reason)
{
    // The flag alone decides. A failed save with an empty reason still gives an Outcome that holds
    // a value, so it counts as failed.
    return saved ? Outcome() : Outcome(BString(reason).cx_str());
}

// One way to save. The test calls `save` many times in the same folder, so each call must set up
// its own state and write exactly the names in `files`.
struct Writer
{
    const char* name;
    std::vector<std::wstring> files;                   ///< Every file that its save names.
    std::map<std::wstring, std::wstring> backups = {}; ///< A backup's name, and that of the file that it copies.
    std::function<Outcome()> save;
};

// One row of the table of holds. `share` is the share mode that the holder opens the file with;
// where `readOnly` is set, nothing opens the file and its attribute is changed instead.
struct Hold
{
    const char* name;
    DWORD share;
    bool readOnly;
};

// The order matters: the test takes kHolds[3] as the one hold under which a save lands.
constexpr Hold kHolds[] = {
    {"no sharing", 0, false},
    {"read", FILE_SHARE_READ, false},
    {"read+write", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
    {"read+write+delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
    {"read-only", 0, true},
};

class HeldFiles : public RasterSaveFixture
{
protected:
    HeldFiles() : RasterSaveFixture(DejaVuSansFile())
    {
        // Points into `font`, so that string must not be reassigned while the fixture is in use.
        param.fontFile = font.c_str();
        std::strcpy(codePage.name, "t1cp");
        // The high bytes X'41' and X'45' put the characters in two sections. A double-byte save of
        // two sizes thus writes 2 coded fonts, 2 x 2 character sets and 2 code pages that the
        // sizes share: 8 files.
        AddChar("LA020000", 'A', 0x41C1);
        AddChar("LB020000", 'B', 0x45C1);
        for (const TGCGIDAPair* character : characters)
        {
            gcgids.push_back(character->gcgid);
            unicodes.push_back(static_cast<int>(character->unicode));
            // cmap.codes keeps the address of each entry. A deque leaves its elements in place as
            // it grows at the end, where a vector could move them.
            TCMapCode& code = cmapCodes.emplace_back(TCMapCode{.code = character->code, .unicode = 'A'});
            std::strcpy(code.gcgid, character->gcgid);
            cmap.codes.push_back(&code);
        }
        chsFile = inputs.Write(L"small", afp::JoinFields(afp::TwoCharacterSet()));

        // Outline sets to load and save again.
        wchar_t reason[256] = {};
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(SaveType1Font(true, nullptr, NimbusSansPfbFile().c_str(), 0, L"Face", L"", type1Set.c_str(), true,
                                  0, gcgids, unicodes, nullptr, reason))
            << reason;
        const std::vector<TCMapRequest*> cmaps{&cmap};
        TSaveCIDParam cid{.fontFile = font.c_str(), .charSetFile = cidSet.c_str(), .cmaps = &cmaps};
        EXPECT_TRUE(SaveCIDFont(cid, reason)) << reason;
    }

    /// Loads an outline set and the font that it carries.
    static void Open(BOutlineChsLoader& set, BOlDrawing& drawing)
    {
        wchar_t reason[kLoadErrorCapacity] = {};
        ASSERT_TRUE(set.Load(reason)) << reason;
        int length = 0;
        const unsigned char* data = set.GetOlFileData(length);
        ASSERT_TRUE(drawing.LoadData("", data, length, 0, 12, 96));
    }

    // The lambdas capture `this` and write to `folder`, while what they load comes from `inputs`
    // or the installed fonts. A held file is therefore a target of the save and not also its
    // source.
    std::vector<Writer> Writers()
    {
        return {
            {"single-byte raster",
             {L"x0one.cft", L"c0one.fnt", L"x0two.cft", L"c0two.fnt"},
             {},
             [this] {
                 const std::vector<double> points = {10, 12};
                 BStrArray codedFontFiles, charSetFiles;
                 for (const wchar_t* name : {L"x0one.cft", L"x0two.cft"})
                     codedFontFiles.Add((folder / name).c_str());
                 for (const wchar_t* name : {L"c0one.fnt", L"c0two.fnt"})
                     charSetFiles.Add((folder / name).c_str());
                 char reason[256] = {};
                 return OutcomeOf(SaveSBBitmapFont(font.c_str(), 0, 0, codePage, L"Face", 300, false, false, false, 5,
                                                   5, 0, points, codedFontFiles, charSetFiles, characters, reason),
                                  reason);
             }},
            {"double-byte raster",
             {L"x0abcd", L"x0efgh", L"C0ABCD41.fnt", L"C0ABCD45.fnt", L"C0EFGH41.fnt", L"C0EFGH45.fnt", L"T1CP41",
              L"T1CP45"},
             {},
             [this] {
                 // AddSize appends, so without these resets the second call would save four sizes
                 // instead of two. `param` points to the three members themselves, and assigning
                 // to them keeps those pointers valid.
                 sizes = {};
                 codedFonts = {};
                 charSets = {};
                 // The section goes into the name before the extension and the name is put in
                 // capitals: c0abcd.fnt becomes C0ABCD41.fnt and C0ABCD45.fnt.
                 AddSize(10, L"x0abcd", L"c0abcd.fnt");
                 AddSize(12, L"x0efgh", L"c0efgh.fnt");
                 char reason[256] = {};
                 return OutcomeOf(SaveDBBitmapFont(param, reason), reason);
             }},
            {"Type 1",
             {L"CZ", L"CZ.bak", L"t.pfb", L"t.bak", L"t.afm", L"t.pfm"},
             {{L"CZ.bak", L"CZ"}, {L"t.bak", L"t.pfb"}},
             [this] {
                 // Only slot 1 is filled; the remaining 255 pointers are null.
                 const char* page[256] = {nullptr, "LA020000,65"};
                 wchar_t reason[256] = {};
                 return OutcomeOf(SaveType1Font(false, (folder / L"t.pfb").c_str(), font.c_str(), 0, L"", L"",
                                                (folder / L"CZ").c_str(), false, 0, gcgids, unicodes, page, reason),
                                  reason);
             }},
            {"CID-keyed",
             {L"CZ", L"DejaVuSans.CID", L"DejaVuSans.bak", L"Map.CMP", L"UNICODE-UCS2.CMP"},
             {{L"DejaVuSans.bak", L"DejaVuSans.CID"}},
             [this] {
                 // The request keeps bare pointers, so the path and the list of CMaps need
                 // variables that live until SaveCIDFont returns.
                 const std::wstring set = folder / L"CZ";
                 const std::vector<TCMapRequest*> cmaps{&cmap};
                 TSaveCIDParam cid{
                     .fontFile = font.c_str(), .charSetFile = set.c_str(), .exportFiles = true, .cmaps = &cmaps};
                 wchar_t reason[256] = {};
                 return OutcomeOf(SaveCIDFont(cid, reason), reason);
             }},
            {"raster character set",
             {L"edited"},
             {},
             [this] {
                 BBitmapChsLoader loader(chsFile.c_str());
                 wchar_t reason[256] = {};
                 return OutcomeOf(loader.SaveCharSet((folder / L"edited").c_str(), &loader.GetFocaInfo(), reason),
                                  reason);
             }},
            {"code page",
             {L"T1"},
             {},
             [this] {
                 CCodeAPairArray pairs(2);
                 bool saved = false;
                 // The result tells whether the save landed, but its reason appears only in a
                 // message, so both are caught: the flag through the reference, the text through
                 // MessagesOf.
                 const std::wstring messages = MessagesOf(
                     [&] { saved = BCodepageUtil::Save(folder.Path().c_str(), L"T1", L"", codePage, pairs); });
                 return saved ? Outcome() : Outcome(messages);
             }},
            {"coded font",
             {L"X0CODED"},
             {},
             [this] {
                 // It tells of a failure only in a message.
                 TSectionIndex entry = {0x41, "C0ONE", "T1CP"};
                 const std::wstring messages =
                     MessagesOf([&] { SaveCodedFont((folder / L"X0CODED").c_str(), {&entry}); });
                 return messages.empty() ? Outcome() : Outcome(messages);
             }},
            {"Type 1 set, loaded and saved again",
             {L"CZ", L"CZ.bak"},
             {{L"CZ.bak", L"CZ"}},
             [this] {
                 BOutlineChsLoader set(type1Set.c_str());
                 BPFBDrawing drawing;
                 Open(set, drawing);
                 wchar_t reason[256] = {};
                 return OutcomeOf(set.SavePFBFoca(&drawing, (folder / L"CZ").c_str(), reason), reason);
             }},
            {"CID-keyed set, loaded and saved again",
             {L"CZ"},
             {},
             [this] {
                 BOutlineChsLoader set(cidSet.c_str());
                 BCIDDrawing drawing;
                 Open(set, drawing);
                 wchar_t reason[256] = {};
                 return OutcomeOf(set.SaveCIDFoca(&drawing, (folder / L"CZ").c_str(), reason), reason);
             }},
            {"CID-keyed drawing",
             {L"t.CID"},
             {},
             [this] {
                 BOutlineChsLoader set(cidSet.c_str());
                 BCIDDrawing drawing;
                 Open(set, drawing);
                 wchar_t reason[256] = {};
                 return OutcomeOf(drawing.Save((folder / L"t.CID").c_str(), reason), reason);
             }},
            {"Type 1 export",
             {L"e.pfb"},
             {},
             [this] {
                 BPFBDrawing drawing;
                 EXPECT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));
                 wchar_t reason[256] = {};
                 return OutcomeOf(drawing.ExportPFB({'A', 'B'}, {"A", "B"}, (folder / L"e.pfb").c_str(), reason),
                                  reason);
             }},
            {"Type 1 drawing",
             {L"t.pfb"},
             {},
             [this] {
                 BPFBDrawing drawing;
                 EXPECT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));
                 wchar_t reason[256] = {};
                 return OutcomeOf(drawing.Save((folder / L"t.pfb").c_str(), reason), reason);
             }},
        };
    }

    /// Every file of the save, each with bytes of its own that no save writes.
    std::map<std::wstring, std::string> PlaceEarlierFiles(const Writer& writer) const
    {
        // Clears whatever the case before left, including files that are not on this writer's
        // list.
        for (const std::wstring& name : folder.Names())
            std::filesystem::remove(folder / name);
        std::map<std::wstring, std::string> earlier;
        // The name is part of the content, so no two files are alike, and a file that ends up
        // under another's name, or a backup taken from the wrong file, shows. Backups get earlier
        // bytes too, so a save has to replace an existing one.
        for (const std::wstring& name : writer.files)
            earlier[name] = "earlier " + std::string(BString(name.c_str()).ToAnsi().View());
        for (const auto& [name, content] : earlier)
            folder.Write(name, content);
        return earlier;
    }

    // Names and contents in one map, so that a single comparison finds a missing, an added and a
    // changed file.
    std::map<std::wstring, std::string> Files() const
    {
        std::map<std::wstring, std::string> files;
        for (const std::wstring& name : folder.Names())
            files[name] = FileText(folder / name);
        return files;
    }

    // Kept apart from `folder`, which PlaceEarlierFiles empties before each case. It must be
    // declared before the two paths below, whose initializers use it.
    ScratchFolder inputs;
    std::wstring chsFile;
    const std::wstring type1Set = inputs / L"CZTYPE1";
    const std::wstring cidSet = inputs / L"CZCID";
    std::vector<std::string> gcgids;
    std::vector<int> unicodes;
    std::deque<TCMapCode> cmapCodes;
    TCMapRequest cmap{.name = L"Map", .codes = {}};
};

// First runs each writer with nothing held, then once for each pair of a listed file and a hold,
// starting from fresh earlier files each time. A case must end in one of two states: new files
// with right backups, or the earlier folder byte for byte.
TEST_F(HeldFiles, EverySaveLandsWholeOrLeavesTheFolderAsItWas)
{
    int landed = 0;
    int failed = 0;
    std::size_t cases = 0;
    for (const Writer& writer : Writers())
    {
        PlaceEarlierFiles(writer);
        ASSERT_EQ(writer.save(), std::nullopt) << writer.name << " saves where nothing holds a file";
        // Each listed name already exists before the save, so a higher count means that the save
        // left a file that the list lacks.
        ASSERT_EQ(folder.Names().size(), writer.files.size()) << writer.name << " names every file that it lists";

        cases += writer.files.size() * std::size(kHolds);
        for (const std::wstring& held : writer.files)
        {
            for (const auto& [holdName, share, readOnly] : kHolds)
            {
                const std::string where = std::string(writer.name) + ", " +
                                          std::string(BString(held.c_str()).ToAnsi().View()) + ", " + holdName;
                const std::map<std::wstring, std::string> earlier = PlaceEarlierFiles(writer);
                const std::wstring path = folder / held;
                Outcome outcome;
                if (readOnly)
                {
                    // The attribute is set back before the next case, because Windows refuses to
                    // delete a read-only file and PlaceEarlierFiles has to remove it.
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
                    outcome = writer.save();
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                }
                else
                {
                    // The handle closes at the end of this block. Files() reads the folder after
                    // that, which a hold without sharing would prevent.
                    const UniqueHandle holder = HoldOpen(path, share);
                    ASSERT_TRUE(holder) << where;
                    outcome = writer.save();
                }

                const std::map<std::wstring, std::string> after = Files();
                if (!outcome)
                {
                    ++landed;
                    ASSERT_EQ(folder.Names().size(), writer.files.size()) << where << ": a stray file";
                    for (const auto& [name, content] : earlier)
                    {
                        // A backup must hold what its source held before the save: CZ.bak ends
                        // with "earlier CZ", not "earlier CZ.bak". Any other file must no longer
                        // hold its earlier bytes.
                        const auto backup = writer.backups.find(name);
                        if (backup != writer.backups.end())
                            EXPECT_EQ(after.at(name), earlier.at(backup->second)) << where << ": backup " << name;
                        else
                            EXPECT_NE(after.at(name), content) << where << ": " << name << " is new";
                    }
                }
                else
                {
                    ++failed;
                    // The reason has to give the full path in single quotes, and it must be the
                    // held file, not another one of the same save.
                    EXPECT_THAT(*outcome, HasSubstr(L"'" + path + L"'")) << where;
                    EXPECT_EQ(after, earlier) << where << ": " << *outcome;
                }
                // Only a holder that lets the file be deleted lets it be moved aside, and then the save lands.
                EXPECT_EQ(!outcome, share == kHolds[3].share && !readOnly) << where;
            }
        }
    }
    // The writers list 32 files in all, so 5 holds give 160 cases. One hold in five lets the save
    // land: 32 landed and 128 failed.
    std::printf("Held files: %d saves landed, %d failed\n", landed, failed);
    EXPECT_EQ(static_cast<std::size_t>(landed + failed), cases);
}

} // namespace

// A loaded CMap is re-saved with the codes that an interpreter reads from it, or the save is refused. Each case is the
// CMap that a save writes, with its blocks written another way.

#include "glyphkiln/afp/outline/BOutlineChsLoader.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/SaveCIDFont.h"
#include "tests/glyphkiln/postscript/cid/CIDFiles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/Messages.h"
#include "tests/support/Texts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

using namespace std::string_literals;
using testing::HasSubstr;

namespace
{
using CodeMap = std::map<int, int>;

/// The codes that each case shows through the interpreter; those that a CMap does not map show CID 0.
const std::vector<int> kProbes{0x40, 0x41, 0x42, 0x43, 0x44, 0xD6, 0x8140, 0x8141, 0x8142};

/// What the save of the five characters maps, in the blocks that it writes them in.
const CodeMap kSaved{{0x41, 4}, {0x42, 5}, {0x43, 6}, {0x8140, 7}, {0x8141, 8}};
// SetUp looks for this text in the saved CMap, and the cases replace it there, so it must match
// the save byte for byte, line ends included. A range gives its first code the CID and counts on:
// <8140> <8141> 7 maps 0x8141 to 8.
const std::string kSavedBlocks = "2 begincodespacerange\r\n<0041> <0043>\r\n<8140> <8141>\r\nendcodespacerange\r\n\r\n"
                                 "2 begincidrange\r\n<0041> <0043> 4\r\n<8140> <8141> 7\r\nendcidrange\r\n\r\n";

/// Codes up to 0xFF of one byte, the others of two.
constexpr int kMixedBytes = 0;

// One way to write the blocks, and what must come of it. With an empty `refusal` the re-save must
// succeed. With a `refusal` alone, the interpreter still reads the CMap but the save declines it.
// With `notRead` as well, the load must report the place, too.
struct ResaveCase
{
    const char* what;
    std::string blocks;
    // Compared only where `notRead` is empty.
    CodeMap mapped;               ///< what an interpreter maps from the blocks
    int codeBytes = 2;            ///< of every code, or `kMixedBytes`
    // Looked for after `Comparable` has taken out the carriage returns, so its lines end in bare
    // line feeds.
    std::string resavedCodeSpace; ///< a part of the re-saved text
    // Tested by its first character, so it must be an empty string and not null where nothing is
    // refused.
    const wchar_t* refusal = L""; ///< the start of the reason
    std::string notRead;          ///< what the reason names, after the line
};

/// Each code that the case probes, as the string that stands for it.
std::vector<std::pair<int, std::string>> Probes(int codeBytes)
{
    std::vector<std::pair<int, std::string>> probes;
    for (const int code : kProbes)
    {
        // With mixed lengths, 0xD6 becomes "d6" and 0x8140 becomes "8140".
        const int bytes = codeBytes == kMixedBytes ? (code <= 0xFF ? 1 : 2) : codeBytes;
        // Codes too large for the length are left out: with one byte, only the six codes below
        // 0x100 remain.
        if (code < 1 << (8 * bytes))
        {
            char hex[8];
            // The leading zeros matter, since the interpreter takes codes from the string by their
            // length: 0x41 of two bytes must be "0041". Four digits at most and the terminator fit
            // in the buffer.
            std::snprintf(hex, sizeof hex, "%0*x", 2 * bytes, code);
            probes.emplace_back(code, hex);
        }
    }
    return probes;
}

// Walks the same probes as `ShownCIDs`, so that both lists have the same length and order. For
// `kSaved` with two bytes it gives 0, 4, 5, 6, 0, 0, 7, 8, 0.
std::vector<int> ExpectedCIDs(const CodeMap& mapped, int codeBytes)
{
    std::vector<int> cids;
    for (const auto& [code, hex] : Probes(codeBytes))
        cids.push_back(mapped.contains(code) ? mapped.at(code) : 0);
    return cids;
}

// Stops at the first word that is not a number, so an error message in the interpreter's output
// shortens the list and makes the comparison fail.
std::vector<int> Numbers(const std::string& text)
{
    std::istringstream words(text);
    std::vector<int> numbers;
    for (int number = 0; words >> number;)
        numbers.push_back(number);
    return numbers;
}

// Saves one character set before each test, lets the test put a changed CMap into a copy of it,
// and compares two readings of that CMap: the interpreter's and the library's. The re-save then
// goes to a file that already exists, which shows whether a refused save leaves it alone.
class CMapResaveTest : public EngineTest
{
protected:
    /// DejaVu Sans with "A" to "C" at 0x41 to 0x43 and "D" and "E" at 0x8140 and 0x8141.
    void SetUp() override
    {
        TCMapCode codes[] = {{"LA010000", 0x41, 'A'},
                             {"LB010000", 0x42, 'B'},
                             {"LC010000", 0x43, 'C'},
                             {"LD010000", 0x8140, 'D'},
                             {"LE010000", 0x8141, 'E'}};
        // The request points to the codes and the parameters point to the request, the font name
        // and the path, so all of them are locals that live until the save returns.
        TCMapRequest request{L"DEMO-H", 1, 370, 500, {codes, codes + 1, codes + 2, codes + 3, codes + 4}};
        const std::vector requests{&request};
        const std::wstring font = DejaVuSansFile();
        TSaveCIDParam param{.fontFile = font.c_str(), .charSetFile = converted.c_str(), .cmaps = &requests};
        ASSERT_TRUE(SaveCIDFont(param, error)) << error;
        objects = ObjectsOf(afp::ReadFields(converted));
        // The tests rely on this order: the first object is put back unchanged, the second is the
        // CMap.
        ASSERT_EQ(objects.size(), 2u);
        ASSERT_THAT(objects[1].content, HasSubstr(kSavedBlocks));
        // A known text in the target: `ExpectRefused` finds it again if the save wrote nothing.
        folder.Write(L"SAVED", "earlier");
    }

    /// The converted set, with the blocks of its CMap replaced.
    std::wstring WriteSet(const std::string& cmap) const
    {
        // The end field is taken out along with the pattern data and added again last, because the
        // new objects must come before it. The result goes to a file of its own, so each case
        // starts from the same converted set.
        afp::Fields fields = afp::Without(afp::Without(afp::ReadFields(converted), afp::kFNG), afp::kEFN);
        fields.push_back(afp::ObjectField(objects[0].name, objects[0].descriptor, objects[0].content));
        fields.push_back(afp::ObjectField(objects[1].name, objects[1].descriptor, cmap));
        fields.push_back({afp::kEFN, afp::Ebcdic("CZDEMO")});
        return folder.Write(L"CZCASE", afp::JoinFields(fields));
    }

    // Runs the CMap file first and then the program from `PrintCIDs`, which finds the CMap under
    // the name DEMO-H. The changed text must therefore still define that name.
    std::vector<int> ShownCIDs(const std::string& cmap, int codeBytes) const
    {
        folder.Write(L"cmap", cmap);
        std::vector<std::string> strings;
        for (const auto& [code, hex] : Probes(codeBytes))
            strings.push_back(hex);
        const GhostscriptResult run = RunSafeGhostscript(folder, {L"cmap"}, PrintCIDs("DEMO-H", strings));
        // An ASSERT would not compile here, as it returns without a value. After a failed run the
        // numbers printed so far are still returned.
        EXPECT_EQ(run.status, 0) << run.output;
        return Numbers(run.output);
    }

    /// Loads the set and its CIDFont, and gives the messages that the load showed.
    std::wstring Load(BOutlineChsLoader& set, BCIDDrawing& drawing)
    {
        // The lambda returns nothing, so it may use ASSERT. A failure there leaves only the
        // lambda: the caller goes on with the messages collected so far.
        return MessagesOf([&] {
            ASSERT_TRUE(set.Load(error)) << error;
            int length = 0;
            // The set lends out the bytes of its CIDFont, so they are released only after the
            // drawing has loaded them.
            const unsigned char* data = set.GetOlFileData(length);
            ASSERT_TRUE(drawing.LoadData("", data, length, 0, 12, 96));
            set.ReleaseOlFileData();
        });
    }

    /// The reason that names the line of `cmap` on which `notRead` stands, from `from` on, and the text.
    static std::wstring ReasonAt(std::wstring_view prefix, const std::string& cmap, const std::string& notRead,
                                 std::size_t from = 0)
    {
        const std::size_t at = cmap.find(notRead, from);
        EXPECT_NE(at, std::string::npos) << notRead;
        // Lines count from 1 and by line feeds alone, so a CR LF pair is one line end and a lone
        // carriage return is none.
        const auto line = std::count(cmap.begin(), cmap.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        return std::wstring(prefix) + std::to_wstring(line) + L": " + std::wstring(notRead.begin(), notRead.end());
    }

    /// The load said why, and the re-save is refused with that reason and leaves the earlier file.
    void ExpectRefused(BOutlineChsLoader& set, BCIDDrawing& drawing, const std::wstring& reason)
    {
        EXPECT_FALSE(set.SaveCIDFoca(&drawing, saved.c_str(), error));
        // Only the start is compared, since the message may go on after the text that the case
        // names.
        EXPECT_THAT(error, testing::StartsWith(reason));
        EXPECT_EQ(FileText(saved), "earlier");
    }

    // Declared before the two paths, which are built from it when the fixture is constructed.
    ScratchFolder folder;
    const std::wstring converted = folder / L"CZDEMO";
    const std::wstring saved = folder / L"SAVED";
    std::vector<EmbeddedObject> objects;
    // Shared by the saves and the loads of a test, and printed when one of them fails.
    wchar_t error[kLoadErrorCapacity] = {};
};

// Each case goes through up to four steps: the interpreter confirms what the blocks map, the
// library loads them, the library saves them again, and the interpreter reads the result.
// Unreadable blocks skip the first step, and refused ones end at the third.
TEST_F(CMapResaveTest, MapsEveryCodeAsTheInterpreterReadsTheLoadedCMapOrRefuses)
{
    // The zero bytes need the `s` suffix, without which the string would end at the first of them.
    // In "\0004" the escape takes three octal digits, so it is a zero byte followed by the digit
    // 4. The re-saved code space is the loaded one, not one worked out from the codes: <0000>
    // <00ff> stays although only 0x41 to 0x43 are mapped in it. In "single codes", CIDs 7 and 9 do
    // not follow each other, so 0x8140 and 0x8141 get a range each.
    const ResaveCase cases[] = {
        {"as saved", kSavedBlocks, kSaved, 2, "<0041> <0043>\n<8140> <8141>\n", L"", ""},
        {"line breaks",
         "2 begincodespacerange\n<0041>\n<0043>\r\n<8140>\r\n\r\n<8141> endcodespacerange\n"
         "2\nbegincidrange\n<0041>\n<0043>\n4\n<8140>\r\n<8141>\r\n7\nendcidrange\n",
         kSaved, 2, "<0041> <0043>\n<8140> <8141>\n", L"", ""},
        {"zero bytes",
         "2 begincodespacerange\0<0041> <0043>\0<8140>\0<8141>\0endcodespacerange\r\n"
         "2 begincidrange\0<0041>\0<0043>\0004\r\n\0<8140> <8141> 7\0endcidrange\0\r\n"s,
         kSaved, 2, "<0041> <0043>\n<8140> <8141>\n", L"", ""},
        {"form feeds and tabs",
         "2\tbegincodespacerange\f<0041>\t<0043>\f<8140>\f<8141>\tendcodespacerange\r\n"
         "2 begincidrange\t<0041>\f<0043>\t4\f<8140>\t<8141>\f7\fendcidrange\r\n",
         kSaved, 2, "<0041> <0043>\n<8140> <8141>\n", L"", ""},
        {"comments",
         "% 1 begincidrange <0040> <0040> 9 endcidrange\r\n" + Replaced(kSavedBlocks, "<8140> <8141> 7\r\n",
                                                                        "% <8141> <fdfe> 1\r\n<8140> <8141> 7 % <8142>"
                                                                        " <8142> 2\r\n"),
         kSaved, 2, "<0041> <0043>\n<8140> <8141>\n", L"", ""},
        {"single codes",
         Replaced(kSavedBlocks, "2 begincidrange\r\n<0041> <0043> 4\r\n<8140> <8141> 7\r\nendcidrange\r\n",
                  "1 begincidrange\r\n<0041> <0043> 4\r\nendcidrange\r\n2 begincidchar\r\n<8140> 7\r\n<8141> 9\r\n"
                  "endcidchar\r\n"),
         {{0x41, 4}, {0x42, 5}, {0x43, 6}, {0x8140, 7}, {0x8141, 9}},
         2,
         "3 begincidrange\n<0041> <0043> 4\n"
         "<8140> <8140> 7\n<8141> <8141> 9\n",
         L"",
         ""},
        {"codes of one byte",
         "1 begincodespacerange\r\n<00> <ff>\r\nendcodespacerange\r\n1 begincidrange\r\n<41> <43> 4\r\n"
         "endcidrange\r\n",
         {{0x41, 4}, {0x42, 5}, {0x43, 6}},
         1,
         "1 begincodespacerange\n<00> <ff>\nendcodespacerange\n\n"
         "1 begincidrange\n<41> <43> 4\nendcidrange\n",
         L"",
         ""},
        {"a wide code space",
         Replaced(kSavedBlocks, "<0041> <0043>\r\n<8140> <8141>", "<0000> <00ff>\r\n<8140> <81fc>"), kSaved, 2,
         "<0000> <00ff>\n<8140> <81fc>\n", L"", ""},
        {"a code space that maps one code",
         "1 begincodespacerange\r\n<0040> <00fe>\r\nendcodespacerange\r\n1 begincidrange\r\n<00d6> <00d6> 5\r\n"
         "endcidrange\r\n",
         {{0xD6, 5}},
         2,
         "1 begincodespacerange\n<0040> <00fe>\nendcodespacerange\n\n1 begincidrange\n"
         "<00d6> <00d6> 5\n",
         L"",
         ""},
        {"no code mapped",
         "1 begincodespacerange\r\n<0040> <00fe>\r\nendcodespacerange\r\n\r\n",
         {},
         2,
         "/WMode 0 def\n\n1 begincodespacerange\n<0040> <00fe>\nendcodespacerange\n\nendcmap\n",
         L"",
         ""},
        {"codes of one byte beside codes of two",
         "2 begincodespacerange\r\n<00> <7f>\r\n<8140> <fcfc>\r\nendcodespacerange\r\n2 begincidrange\r\n"
         "<41> <43> 4\r\n<8140> <8141> 7\r\nendcidrange\r\n",
         kSaved, kMixedBytes, "",
         L"The cmap 'DEMO-H' has codes of one byte beside codes of two bytes, which cannot be saved", ""},
        {"a word in a range",
         Replaced(kSavedBlocks, "<8141> 7", "<8141> seven"),
         {{0x41, 4}, {0x42, 5}, {0x43, 6}},
         2,
         "",
         L"The cmap 'DEMO-H' holds what cannot be read, at line ",
         "<8140> <8141> seven"},
        {"a range to codes",
         Replaced(kSavedBlocks, "2 begincidrange\r\n<0041> <0043> 4\r\n<8140> <8141> 7\r\nendcidrange",
                  "1 beginbfrange\r\n<0041> <0043> <0041>\r\nendbfrange"),
         {},
         2,
         "",
         L"The cmap 'DEMO-H' holds what cannot be read, at line ",
         "<0041> <0043> <0041>"},
        {"a range of codes to none",
         kSavedBlocks + "1 beginnotdefrange\r\n<8140> <8141> 3\r\nendnotdefrange\r\n",
         {},
         2,
         "",
         L"The cmap 'DEMO-H' holds what cannot be read, at line ",
         "beginnotdefrange"},
        {"a block without its end",
         "1 begincodespacerange\r\n<0040> <00fe>\r\n",
         {},
         2,
         "",
         L"The cmap 'DEMO-H' holds what cannot be read, at line ",
         "endcmap"},
    };
    const std::string& loaded = objects[1].content;
    // The text before the blocks is the same in each changed CMap, so this offset holds for them,
    // too. Searching from it keeps `ReasonAt` from stopping at an equal text in the header.
    const std::size_t start = loaded.find(kSavedBlocks);
    for (const ResaveCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string cmap = Replaced(loaded, kSavedBlocks, c.blocks);
        if (c.notRead.empty())
        {
            // Guards against a wrong expectation: if the interpreter disagrees with the case, the
            // case is at fault and not the library. Codes of mixed length are checked here as
            // well, though their save is refused later.
            EXPECT_EQ(ShownCIDs(cmap, c.codeBytes), ExpectedCIDs(c.mapped, c.codeBytes)) << "the case itself";
        }

        BOutlineChsLoader set(WriteSet(cmap).c_str());
        BCIDDrawing drawing;
        const std::wstring messages = Load(set, drawing);
        if (c.notRead.empty())
        {
            // Holds also for codes of mixed length: the load keeps their map, and it is the save
            // that declines.
            EXPECT_EQ(set.FindCMap("DEMO-H")->codeToCID, c.mapped);
        }

        if (*c.refusal)
        {
            const std::wstring reason = c.notRead.empty() ? c.refusal : ReasonAt(c.refusal, cmap, c.notRead, start);
            // Only what cannot be read must be reported by the load. For codes of mixed length,
            // just the reason of the save is checked.
            if (!c.notRead.empty())
            {
                EXPECT_THAT(messages, HasSubstr(reason)) << "the load says so";
            }
            ExpectRefused(set, drawing, reason);
            continue;
        }

        // A CMap that is read in full must load without a message.
        EXPECT_EQ(messages, L"");
        ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
        const std::string resaved = ObjectsOf(afp::ReadFields(saved)).at(1).content;
        EXPECT_THAT(Comparable(resaved), HasSubstr(c.resavedCodeSpace));
        // The same probes and the same expectation as for the loaded text, so the two CMaps have
        // to agree also on the codes that they do not map.
        EXPECT_EQ(ShownCIDs(resaved, c.codeBytes), ExpectedCIDs(c.mapped, c.codeBytes));
        // The save has replaced the file, and a later case that is refused must find the earlier
        // text again.
        folder.Write(L"SAVED", "earlier");
    }
}

/// The header entries that each header case starts from, laid out as a save writes them, with values of our own.
const std::string kHeaderEntries = "/CIDSystemInfo 3 dict dup begin\r\n  /Registry (Adobe) def\r\n"
                                   "  /Ordering (Japan1) def\r\n  /Supplement 6 def\r\nend def\r\n\r\n"
                                   "/CMapName /DEMO-H def\r\n/CMapVersion 2.5 def\r\n/CMapType 1 def\r\n\r\n"
                                   "/XUID [1 10 25] def\r\n\r\n/WMode 1 def\r\n\r\n";

/// Those values, as an interpreter shows them, in the order of `kPrintHeader`.
const std::string kHeaderValues = "2.5 1 [1 10 25] 1 (Adobe) (Japan1) 6";
// The loop fetches each value with "1 index", which leaves the CMap dictionary on the stack for
// the /CIDSystemInfo lookup after it. "==only" prints strings with their parentheses and arrays
// with their brackets, as `kHeaderValues` has them.
const std::string kPrintHeader = "/DEMO-H /CMap findresource\n"
                                 "[/CMapVersion /CMapType /XUID /WMode] { 1 index exch get ==only ( ) print } forall\n"
                                 "/CIDSystemInfo get dup /Registry get ==only ( ) print dup /Ordering get ==only\n"
                                 "( ) print /Supplement get =\n";

// The last value is printed with "=", which ends the line. Both line feeds and carriage returns
// are cut off, so the comparison does not depend on the platform's line ends.
std::string WithoutLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Puts the entries that the library read into the form that `kPrintHeader` prints, so one expected
// text serves for both readers. The brackets and parentheses are added here, as the fields hold
// the bare values.
std::string ShownHeaderValues(const TCIDCMap& cmap)
{
    return cmap.version.GetString() + " "s + std::to_string(cmap.cmapType) + " [" + cmap.xuid.GetString() + "] " +
           std::to_string(cmap.writingMode) + " (" + cmap.registry.GetString() + ") (" + cmap.ordering.GetString() +
           ") " + cmap.supplement.GetString();
}

// The changes must leave the values as they are, unless `notRead` is set: every case that is read
// is compared with the same `kHeaderValues`.
struct HeaderCase
{
    const char* what;
    // Applied one after the other to the whole CMap, so a later change sees the text that an
    // earlier one put in.
    std::vector<std::pair<std::string, std::string>> changes; ///< each text of the entries, and what stands there
    std::string notRead; ///< what the reason names after the line, where the re-save is refused
};

// The header is judged like the blocks, by the interpreter before and after the re-save. Here the
// codes stay the same throughout, and a header entry that cannot be read is enough to refuse the
// save.
TEST_F(CMapResaveTest, ReadsTheHeaderEntriesAsTheInterpreterDoesOrRefuses)
{
    // Several cases hold a second "/WMode 0 def" in a comment or a string: a reader that took it
    // for an entry would give writing mode 0 instead of 1. A percent sign inside a string starts
    // no comment, and inner parentheses do not end the string. The literal with /CMapType is split
    // after its zero byte, since "\01" would be read as one octal escape.
    const HeaderCase cases[] = {
        {"as saved", {}, ""},
        {"keys and values on lines of their own",
         {{"/Registry (Adobe) def", "/Registry\r\n(Adobe)\r\ndef"},
          {"/WMode 1 def", "/WMode\r\n1\r\ndef"},
          {"/XUID [1 10 25] def", "/XUID\r\n[1\r\n10 25\r\n]\r\ndef"}},
         ""},
        {"comments between the tokens",
         {{"/WMode 1 def", "/WMode % 0 def\r\n1 def % /WMode 0 def"},
          {"/XUID [1 10 25]", "/XUID % [9] def\r\n[1 % 2 3]\r\n10 25]"},
          {"/Supplement 6 def", "/Supplement %\r\n6 def"}},
         ""},
        {"tabs, form feeds and zero bytes for blanks",
         {{"/WMode 1 def", "/WMode\t1\fdef"},
          {"/CMapType 1 def", "/CMapType\0"s
                              "1\0def"s},
          {"/Ordering (Japan1) def", "/Ordering\f(Japan1)\tdef"},
          {"end def", "end\0def"s}},
         ""},
        {"a dictionary on one line",
         {{kHeaderEntries.substr(0, kHeaderEntries.find("/CMapName")),
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> def\r\n"}},
         ""},
        {"a dictionary over lines",
         {{kHeaderEntries.substr(0, kHeaderEntries.find("/CMapName")),
           "/CIDSystemInfo\r\n<<\r\n  /Registry (Adobe)\r\n  /Ordering\r\n(Japan1) /Supplement 6\r\n>>\r\ndef\r\n"}},
         ""},
        {"a string that holds a percent sign",
         {{"/WMode 1 def", "/WMode 1 def\r\n/Note (read 50%\r\n/WMode 0 def) def"}},
         ""},
        {"a string that holds keywords",
         {{"/CMapType 1 def",
           "/CMapType 1 def\r\n/Note (1 begincidrange\r\n<0040> <0040> 9\r\nendcidrange /WMode 0 def (inner)) def"}},
         ""},
        {"values made read-only",
         {{"/Registry (Adobe) def", "/Registry (Adobe) readonly def"},
          {"/XUID [1 10 25] def", "/XUID [1 10 25] readonly\r\ndef"},
          {"end def", "end readonly def"}},
         ""},
        {"a computed writing mode", {{"/WMode 1 def", "/WMode 1 0 add def"}}, "/WMode 1 0"},
        {"an identifier that is not an array", {{"/XUID [1 10 25] def", "/XUID 1025 def"}}, "/XUID 1025 def"},
        {"a writing mode that is no integer", {{"/WMode 1 def", "/WMode 1.0 def"}}, "/WMode 1.0 def"},
        {"an ordering that is no string",
         {{"/Ordering (Japan1) def", "/Ordering /Japan1 def"}},
         "/Ordering /Japan1 def"},
        {"an entry that the system information does not take",
         {{"/Supplement 6 def", "/Supplement 6 def /Extra 1 def"}},
         "/Extra"},
    };
    const std::string& loaded = objects[1].content;
    const std::size_t entriesAt = loaded.find("/CIDSystemInfo");
    const std::string lastEntry = "/WMode 0 def\r\n\r\n";
    const std::size_t entriesEnd = loaded.find(lastEntry) + lastEntry.size();
    // Fails also when a text is not found: a missing start is the largest possible number, and a
    // missing end wraps round to 15, ahead of the entries.
    ASSERT_LT(entriesAt, entriesEnd);
    // Everything from /CIDSystemInfo through the writing mode is replaced, and the blocks after it
    // stay as saved.
    const std::string base = loaded.substr(0, entriesAt) + kHeaderEntries + loaded.substr(entriesEnd);

    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string cmap = base;
        for (const auto& [from, to] : c.changes)
            cmap = Replaced(cmap, from, to);
        folder.Write(L"cmap", cmap);
        GhostscriptResult shown = RunSafeGhostscript(folder, {L"cmap"}, kPrintHeader);
        // The interpreter can compute "1 0 add" or take an entry that the library refuses, so its
        // output says nothing about the refused cases and is not compared there.
        if (c.notRead.empty())
        {
            ASSERT_EQ(shown.status, 0) << shown.output;
            EXPECT_EQ(WithoutLineEnd(shown.output), kHeaderValues) << "the case itself";
        }

        BOutlineChsLoader set(WriteSet(cmap).c_str());
        BCIDDrawing drawing;
        const std::wstring messages = Load(set, drawing);
        // Checked before the refusals: an unreadable header entry does not keep the load from
        // reading the codes.
        EXPECT_EQ(set.FindCMap("DEMO-H")->codeToCID, kSaved);

        if (!c.notRead.empty())
        {
            // Searches the whole CMap, so the text must not occur earlier than the entry that it
            // stands for.
            const std::wstring reason =
                ReasonAt(L"The cmap 'DEMO-H' holds what cannot be read, at line ", cmap, c.notRead);
            EXPECT_THAT(messages, HasSubstr(reason)) << "the load says so";
            ExpectRefused(set, drawing, reason);
            continue;
        }

        EXPECT_EQ(messages, L"");
        // Compares the loaded fields themselves, so a value that was misread shows up here and not
        // only in the saved text.
        EXPECT_EQ(ShownHeaderValues(*set.FindCMap("DEMO-H")), kHeaderValues);
        ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
        // Overwrites the case's own CMap, so the program now prints the values of the re-saved
        // one.
        folder.Write(L"cmap", ObjectsOf(afp::ReadFields(saved)).at(1).content);
        shown = RunSafeGhostscript(folder, {L"cmap"}, kPrintHeader);
        EXPECT_EQ(shown.status, 0) << shown.output;
        EXPECT_EQ(WithoutLineEnd(shown.output), kHeaderValues) << "the re-save";
        // New header values must not disturb the blocks: the re-saved CMap still shows the five
        // codes with their CIDs, and 0 for the other probes.
        EXPECT_EQ(ShownCIDs(ObjectsOf(afp::ReadFields(saved)).at(1).content, 2), ExpectedCIDs(kSaved, 2));
        // Puts the known text back for the refused cases that follow.
        folder.Write(L"SAVED", "earlier");
    }
}
} // namespace

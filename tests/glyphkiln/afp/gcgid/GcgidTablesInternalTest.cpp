/*
 * Tests the reading of font resource files and the two-way translation between GCGIDs and Unicode
 * that is built on it. The tables are static and shared by the whole process, so the GcgidTables
 * fixture empties them and points them at a file in its own folder before and after each test. A
 * test installs resources, calls Init and then looks values up; page tables are fetched later,
 * when a lookup needs them. Failures show in the error buffer of GetFontResInfo or, for the
 * helper, in the messages that MessagesOf collects.
 */
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/afp/gcgid/FontResource.h"
#include "glyphkiln/afp/gcgid/ResourceTables.h"
#include "tests/glyphkiln/afp/gcgid/ResourceFiles.h"
#include "tests/support/Files.h"
#include "tests/support/Messages.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::StartsWith;

namespace
{

// Works on its own copy, so one sound file can serve many cases. The patch overwrites and never
// extends, so it has to fit between the position and the end.
Bytes Patched(Bytes bytes, std::size_t at, const Bytes& patch)
{
    std::ranges::copy(patch, bytes.begin() + at);
    return bytes;
}

// Covers a single value, a list, a list that the configuration below replaces, and a number with
// trailing letters that is read as 20AC. The last GCGID also looks like the UC form of 0x43, which
// shows that the table goes first.
constexpr char kGcgidTable[] = R"(<table>
    <c GCGID="LA020000" Unicode="0041"/> <!-- not an element --> text
    <c GCGID="AA000000" Unicode="0042,0041,0061"/>
    <c GCGID="SM010000" Unicode="0001,0002"/>
    <c GCGID="UC000043" Unicode="20ACxyz"/>
</table>)";

// The order of the pages matters: page 834 has an empty prefix and stands before page 835, so it
// catches GCGIDs that begin with IT00.
constexpr char kConfiguration[] = R"(<configuration>
    <character-table><c GCGID="SM010000" Unicode="2B"/></character-table>
    <special-table>
        <page CPGID="300" prefix="IJ00" udc="IJU"/>
        <page CPGID="834" prefix="IK00" udc=""/>
        <page CPGID="835" prefix="IT00" udc="ITU0"/>
    </special-table>
</configuration>)";

// Two codes share one character, with the higher code first, so the way back has to choose: 4E00
// gives IJ004541.
constexpr char kPage300[] = R"(<codes><c Code="4542" Unicode="4E00"/><c Code="4541" Unicode="4E00"/></codes>)";

/// Points the process-wide tables at a resource file of the test's own.
class GcgidTables : public testing::Test
{
protected:
    GcgidTables() { Reset(m_folder / L"FontRes.bin"); }
    // The body runs before m_folder is destroyed, so the tables let go of the path while the
    // folder still exists.
    ~GcgidTables() override { Reset(L""); }

    static void Reset(const std::wstring& path)
    {
        BGCGIDHelper::Destroy();
        // Destroy leaves this map filled, so without the explicit clear a test would see the
        // GCGIDs of the one before.
        BGCGIDHelper::m_mapGid2Uni.clear();
        CachedFontResFile() = path.c_str();
    }

    // Replaces the file but leaves loaded tables alone; tests rely on that to change the file
    // between two calls of Init.
    void Install(const Resources& resources) const { m_folder.Write(L"FontRes.bin", ResourceFile(resources)); }
    void InstallAll() const
    {
        // Pages 834 and 835 are configured but get no table here, so a lookup that reaches page
        // 834 reports a missing resource.
        Install({{1, Archive(kGcgidTable)}, {2, Archive(kConfiguration)}, {300, Archive(kPage300)}});
    }

    const ScratchFolder m_folder;
};

} // namespace

TEST(FontResource, TakesTheFirstEntryOfAnIdentifier)
{
    const ScratchFolder folder;
    const auto path = folder.Write(
        L"\x3042.bin", ResourceFile({{5, Archive("<other/>")}, {7, Archive("<first/>")}, {7, Archive("<second/>")}}));
    BXmlDocument doc;
    wchar_t error[kFontResErrorCapacity] = {};
    ASSERT_TRUE(GetFontResInfo(path.c_str(), 7, doc, error)) << error;
    EXPECT_STREQ(doc.GetRootElement().Name(), L"first");
}

TEST(FontResource, SaysWhyItCannotRead)
{
    const ScratchFolder folder;
    const std::wstring path = folder / L"FontRes.bin";
    const Bytes sound = ResourceFile({{7, Archive("<table name='long enough to be hit'/>")}});
    const std::wstring missing = L"Could not find the resource(CPGID=7).";
    const std::wstring damaged = L"Read the resource file '" + path + L"' failed: ";
    const std::wstring unzipping = L"Read resource file failed: ";
    // Positions in a file with one entry: the header ends at 16, the entry has its offset at 24
    // and its length at 28, and the archive starts at 32. The text is stored uncompressed, so the
    // byte at 100 can be damaged without touching the directory.
    constexpr std::size_t kCount = 12, kOffset = 24, kLength = 28, kInsideTheText = 100;

    // The expected text tells the stages apart: signature, search, bounds and XML, unzipping. The
    // patches write low bytes first, so {1, 0, 0, 0x80} is a count that is negative as a signed
    // number, and {0} turns the offset 32 into 0, which counts as missing. The huge count on an
    // empty directory must not lead the search past the end of the file.
    const std::pair<Bytes, std::wstring> cases[] = {
        {{}, L"Invalid Norvale Font resource file '" + path + L"'"},
        {Patched(sound, 0, {'z'}), L"Invalid Norvale Font resource file '" + path + L"'"},
        {Patched(sound, kCount, {0}), missing},
        {Patched(sound, kCount, {1, 0, 0, 0x80}), missing},
        {Patched(ResourceFile({}), kCount, {0xFF, 0xFF, 0xFF, 0x7F}), missing},
        {Patched(sound, kOffset, {0}), missing},
        {Patched(sound, kOffset, {0xFF, 0xFF, 0xFF, 0x7F}), damaged},
        {Patched(sound, kLength, {0xFF, 0xFF, 0xFF, 0xFF}), damaged},
        {Bytes(sound.begin(), sound.end() - 1), damaged},
        {ResourceFile({{7, Archive("<table><row/></tab>")}}), damaged},
        {ResourceFile({{7, Bytes(40, 'x')}}), unzipping},
        {ResourceFile({{7, Bytes()}}), unzipping},
        {ResourceFile({{7, Archive("<table/>", "another password")}}), unzipping},
        {Patched(sound, kInsideTheText, {static_cast<std::uint8_t>(~sound[kInsideTheText])}), unzipping},
    };
    wchar_t error[kFontResErrorCapacity] = {};
    BXmlDocument doc;
    // Nothing has been written yet, so this covers a file that does not exist.
    EXPECT_FALSE(GetFontResInfo(path.c_str(), 7, doc, error));
    EXPECT_EQ(error, L"Open resource file '" + path + L"' failed");

    for (const auto& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        folder.Write(L"FontRes.bin", test.first);
        EXPECT_FALSE(GetFontResInfo(path.c_str(), 7, doc, error));
        EXPECT_THAT(std::wstring(error), StartsWith(test.second));
        // The document is reused for all cases, so nothing may be left in it after a failure, not
        // even after the one with mismatched tags.
        EXPECT_FALSE(doc.GetRootElement().IsValid());
    }
}

TEST(FontResource, FillsTheCallersBufferButForAFileThatCannotBeOpened)
{
    const ScratchFolder folder;
    const std::wstring name = folder.MakeDeepFolder(300) + L"\\FontRes.bin";
    const std::wstring path = folder / name;
    wchar_t error[kFontResErrorCapacity] = {};
    BXmlDocument doc;
    EXPECT_FALSE(GetFontResInfo(path.c_str(), 7, doc, error));
    // This message alone is cut, to 255 characters. As soon as the file exists, even empty, the
    // path is reported in full.
    EXPECT_EQ(error, (L"Open resource file '" + path).substr(0, 255));

    folder.Write(name, "");
    EXPECT_FALSE(GetFontResInfo(path.c_str(), 7, doc, error));
    EXPECT_EQ(error, L"Invalid Norvale Font resource file '" + path + L"'");
}

TEST_F(GcgidTables, FindTheUnicodeOfAGcgid)
{
    InstallAll();
    EXPECT_EQ(BGCGIDHelper::GetUnicode(L"LA020000"), 0u) << "a lookup must not load the tables";
    ASSERT_TRUE(BGCGIDHelper::Init());

    // A GCGID from the table wins, then come the forms UNIC and U with four hex digits and UC with
    // six. The digits are checked strictly, so U0x12 gives 0. With a page prefix the last four
    // characters are the code, looked up in that page: IJU04542 is code 4542 of page 300.
    const std::pair<const wchar_t*, unsigned> cases[] = {
        {L"LA020000", 0x41},   {L"AA000000", 0x42},
        {L"SM010000", 0x2B},   {L"UC000043", 0x20AC},
        {L"UNIC0041", 0x41},   {L"UC01F600", 0x1F600},
        {L"U0041", 0x41},      {L"UX12", 0},
        {L"U0x12", 0},         {L"IJ004541", 0x4E00},
        {L"IJU04542", 0x4E00}, {L"IJ009999", 0},
        {L"IJU", 0},           {L"", 0},
        {nullptr, 0},
    };
    for (const auto& [gcgid, unicode] : cases)
        EXPECT_EQ(BGCGIDHelper::GetUnicode(gcgid), unicode) << gcgid;

    // The empty prefix of page 834 catches all the rest, and its missing table is asked for every time.
    for (const wchar_t* gcgid : {L"IT004541", L"u0041"})
        EXPECT_EQ(MessagesOf([&] { EXPECT_EQ(BGCGIDHelper::GetUnicode(gcgid), 0u); }),
                  L"Could not find the resource(CPGID=834).\n");
}

TEST_F(GcgidTables, FindTheGcgidOfAUnicodeValue)
{
    InstallAll();
    ASSERT_TRUE(BGCGIDHelper::Init());
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x41, 300), L"LA020000") << "a first value goes before a later one";
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x61, 0), L"AA000000");
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x4E00, 300), L"IJ004541");
    // A value without a GCGID gets one made up of UC and six hex digits. Page 0 names no page
    // table, so 4E00 ends up there as well.
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x4E01, 300), L"UC004E01");
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x4E00, 0), L"UC004E00");
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0x2, 0), L"UC000002") << "its list was replaced by a single value";
    EXPECT_TRUE(BGCGIDHelper::GetGCGID(0, 300).IsEmpty());
}

TEST_F(GcgidTables, ListSeveralValues)
{
    InstallAll();
    ASSERT_TRUE(BGCGIDHelper::Init());
    std::vector<unsigned> values = {7};
    // A GCGID with a single value is no list: the result is false and the vector keeps its 7,
    // although the flag is set.
    EXPECT_FALSE(BGCGIDHelper::GetUnicodes(L"LA020000", values, true));
    EXPECT_FALSE(BGCGIDHelper::GetUnicodes(nullptr, values, true));
    // Without the flag the values after the first are appended, so 0x42 is absent. With it the old
    // content goes and the whole list is stored.
    EXPECT_TRUE(BGCGIDHelper::GetUnicodes(L"AA000000", values, false));
    EXPECT_THAT(values, ElementsAre(7, 0x41, 0x61));
    EXPECT_TRUE(BGCGIDHelper::GetUnicodes(L"AA000000", values, true));
    EXPECT_THAT(values, ElementsAre(0x42, 0x41, 0x61));
}

TEST_F(GcgidTables, InitSucceedsOnlyWithAllTablesAndTriesAgain)
{
    Install({{1, Archive(kGcgidTable)}});
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(MessagesOf([] { EXPECT_FALSE(BGCGIDHelper::Init()); }), L"Could not find the resource(CPGID=2).\n");
    // True after two failed attempts, so IsInited does not tell that Init succeeded.
    EXPECT_TRUE(BGCGIDHelper::IsInited());

    Install({{2, Archive(kConfiguration)}});
    EXPECT_EQ(MessagesOf([] { EXPECT_FALSE(BGCGIDHelper::Init()); }), L"Could not find the resource(CPGID=1).\n");

    InstallAll();
    EXPECT_TRUE(BGCGIDHelper::Init());
    // Three prefixes and not more: the failed attempts left no duplicates behind.
    EXPECT_EQ(BGCGIDHelper::m_arGidPrefix.size(), 3u);

    // Destroy drops the page prefixes but keeps the GCGID map, so LA020000 is still found while
    // IJ004541 needs another Init.
    BGCGIDHelper::Destroy();
    EXPECT_EQ(BGCGIDHelper::GetUnicode(L"LA020000"), 0x41u);
    EXPECT_EQ(BGCGIDHelper::GetUnicode(L"IJ004541"), 0u);
    EXPECT_TRUE(BGCGIDHelper::Init());
    EXPECT_EQ(BGCGIDHelper::GetUnicode(L"IJ004541"), 0x4E00u);

    Install({});
    EXPECT_EQ(MessagesOf([] { EXPECT_TRUE(BGCGIDHelper::Init()); }), L"") << "loaded tables are not read again";
}

#include "corelane/xml/BXmlDocument.h"
#include "corelane/system/Application.h"
#include "corelane/system/Handles.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

/// Runs in console mode, where a warning box is a line of output.
class XmlDocument : public testing::Test
{
protected:
    XmlDocument() { BxSetAppConsole(true); }
    ~XmlDocument() override { BxSetAppConsole(m_wasConsole); }

    std::wstring Error() const { return m_document.GetLastError(); }

    /// Expects `operation` to fail with a text that starts with `start`, and returns what it showed.
    template <typename Operation>
    std::string ExpectFailure(Operation operation, const std::wstring& start)
    {
        testing::internal::CaptureStdout();
        const bool succeeded = operation();
        const std::string shown = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(Error().substr(0, start.size()), start);
        return shown;
    }

    const bool m_wasConsole = BxIsAppConsole();
    const ScratchFolder m_folder;
    const std::wstring m_path = m_folder / L"100%s.xml";
    BXmlDocument m_document;
};

TEST_F(XmlDocument, SavesIndentedUtf8ToAFileAndToABlock)
{
    BXmlElement glyph = m_document.CreateNew(L"Glyphs").EnsureElementPath(L"Glyph");
    glyph.SetAttribute(L"name", L"replaced");
    glyph.SetAttribute(L"name", L"\u4E2D<&");
    glyph.SetAttribute(L"width", -5);
    glyph.SetAttribute(L"hinted", true);
    glyph.SetAttribute("note", nullptr);
    glyph.SetAttribute(L"", L"nameless");
    glyph.SetInnerText(L"\U0001F600");
    const std::string expected = kDeclaration +
                                 "<Glyphs>\r\n"
                                 "    <Glyph name=\"\xE4\xB8\xAD&lt;&amp;\" width=\"-5\" hinted=\"true\" note=\"\">"
                                 "\xF0\x9F\x98\x80</Glyph>\r\n"
                                 "</Glyphs>\r\n";

    ASSERT_TRUE(m_document.Save(m_path.c_str()));
    EXPECT_EQ(FileText(m_path), expected);

    const UniqueGlobal block(m_document.SaveToGlobal());
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u);
    const LockedGlobal locked(block.get());
    EXPECT_EQ(std::string(locked.Data(), locked.Data() + locked.Size()), expected);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(XmlDocument, SaveAddsADeclarationOnceAndNotToAnEmptyDocument)
{
    EXPECT_EQ(m_document.SaveToGlobal(), nullptr);
    EXPECT_TRUE(TemporaryFiles().empty());

    ASSERT_TRUE(m_document.LoadStream("<R/>"));
    ASSERT_TRUE(m_document.Save(m_path.c_str()));
    ASSERT_TRUE(m_document.Save(m_path.c_str()));
    EXPECT_EQ(FileText(m_path), kDeclaration + "<R />\r\n");
}

TEST_F(XmlDocument, LoadDetectsUtf8AndNormalisesLineEnds)
{
    for (const std::string& start : {kDeclaration, std::string("\xEF\xBB\xBF")})
    {
        const std::wstring path = m_folder.Write(L"\u4E2D.xml", start + "<R a='&#x4E2D;\xC3\xA9\r\n1\r2\n'/>");
        ASSERT_TRUE(m_document.Load(path.c_str()));
        EXPECT_STREQ(m_document.GetRootElement().GetAttribute(L"a"), L"\u4E2D\u00E9\n1\n2\n");
    }
}

TEST_F(XmlDocument, ReportsBrokenXmlInTheParsersWords)
{
    m_document.CreateNew(L"Old");
    EXPECT_FALSE(m_document.Load(m_folder.Write(L"empty.xml", "").c_str()));
    EXPECT_EQ(Error(), L"Error document empty.");
    EXPECT_FALSE(m_document.GetRootElement().IsValid());

    EXPECT_FALSE(m_document.Load(m_folder.Write(L"broken.xml", "<A></B>").c_str()));
    for (const char* text : {"<A>", "<A>\xF0", "<A b='\xE4", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(m_document.LoadStream(text));
    EXPECT_EQ(Error(), L"Error reading end tag.");

    EXPECT_TRUE(m_document.Load(m_folder.Write(L"good.xml", "<A/>").c_str()));
    EXPECT_EQ(Error(), L"");
}

TEST_F(XmlDocument, RefusesNestingThatWouldOverflowTheStack)
{
    const auto repeated = [](std::string_view piece, int count) {
        std::string text;
        while (count-- > 0)
            text += piece;
        return text;
    };
    const auto loads = [&](const std::string& content) {
        return m_document.LoadStream(("<root>" + content + "</root>").c_str());
    };

    for (const char* opening : {"<e>", "<e a='/>'>", "<e><!-- </e> -->", "<e><![CDATA[</e>]]>"})
        EXPECT_FALSE(loads(repeated(opening, 100'000))) << opening;
    for (const char* sibling : {"<e></e>", "<e a='>'/>", "<e>it's</e>", "<!-- > <e> -->", "<![CDATA[><e>]]>", "<?e?>"})
        EXPECT_TRUE(loads(repeated(sibling, 1000))) << sibling;
    EXPECT_TRUE(loads(repeated("<e>", 255) + repeated("</e>", 255)));
}

TEST_F(XmlDocument, AMissingFileShowsNoWarning)
{
    const auto load = [&] { return m_document.Load(m_path.c_str()); };
    EXPECT_EQ(ExpectFailure(load, L"The configuration file '" + m_path + L"' does not exist."), "");

    EXPECT_FALSE(m_document.Load(std::wstring(5000, L'x').c_str()));
    EXPECT_EQ(Error().size(), 1023u);
}

TEST_F(XmlDocument, AFileThatCannotBeOpenedShowsTheSystemsReason)
{
    const auto expectWarning = [&](auto operation, const std::wstring& start) {
        const std::string shown = ExpectFailure(operation, start);
        const std::wstring error = Error();
        EXPECT_GT(error.size(), start.size());
        EXPECT_EQ(std::wstring(shown.begin(), shown.end()), error + L'\n');
    };

    const UniqueHandle inUse(
        NullIfInvalid(CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
    ASSERT_TRUE(inUse);
    expectWarning([&] { return m_document.Load(m_path.c_str()); },
                  L"Open the configuration file '" + m_path + L"' failed: ");
    expectWarning([&] { return m_document.Save(m_path.c_str()); }, L"Write the file '" + m_path + L"' failed: ");

    const std::wstring nowhere = m_folder / L"missing\\new.xml";
    expectWarning([&] { return m_document.EnsureLoad(nowhere.c_str(), L"R"); },
                  L"Open the configuration file '" + nowhere + L"' failed: ");
}

TEST_F(XmlDocument, SaveNoticesAFullDiskWhenItFlushes)
{
    // Linux's device that opens well and refuses every byte. No warning means that the failure came after opening.
    m_document.CreateNew(L"Short");
    EXPECT_EQ(ExpectFailure([&] { return m_document.Save(L"Z:\\dev\\full"); }, L"Write the file "), "");
}

TEST_F(XmlDocument, EnsureLoadStartsANewFileAndLoadsAnOldOne)
{
    ASSERT_TRUE(m_document.EnsureLoad(m_path.c_str(), L"Settings"));
    EXPECT_EQ(FileText(m_path), "");
    EXPECT_STREQ(m_document.GetRootElement().Name(), L"Settings");
    m_document.EnsureElementPath(L"/Settings/Page").SetAttribute(L"dpi", 300);
    ASSERT_TRUE(m_document.Save(m_path.c_str()));

    BXmlDocument again;
    ASSERT_TRUE(again.EnsureLoad(m_path.c_str(), L"Ignored"));
    EXPECT_EQ(again.SelectSingleNode(L"/Settings/Page").ToElement().GetAttribInt(L"dpi", 0), 300);
}

} // namespace

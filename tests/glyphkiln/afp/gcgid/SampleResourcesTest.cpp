/*
 * Reads the sample resource file through the path that the helper itself supplies, looking up
 * values in both directions and a glyph name, and checks the checksum function by itself.
 */
#include "corelane/xml/BXmlDocument.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/afp/gcgid/BZipUtil.h"
#include "glyphkiln/afp/gcgid/FontResource.h"

#include <gtest/gtest.h>

// The sample was encrypted by the zip program, so these also show that we read what other software writes.

TEST(SampleResources, TranslateCodePage500BothWays)
{
    ASSERT_TRUE(BGCGIDHelper::Init());
    EXPECT_EQ(BGCGIDHelper::m_mapGid2Uni.size(), 191u);
    // The table gives EBCDIC names their Unicode values; the way back is tried with a character
    // beyond ASCII.
    EXPECT_EQ(BGCGIDHelper::GetUnicode(L"LA020000"), U'A');
    EXPECT_STREQ(BGCGIDHelper::GetGCGID(0xE4, 0), L"LA170000");
}

TEST(SampleResources, NameTheGlyphs)
{
    BXmlDocument doc;
    wchar_t error[kFontResErrorCapacity] = {};
    ASSERT_TRUE(GetFontResInfo(BGCGIDHelper::GetFontResFile(), kGlyphNameResource, doc, error)) << error;
    const BXmlElement first = doc.GetRootElement().FirstChild().ToElement();
    EXPECT_STREQ(first.GetAttribUTF("Unicode"), "0020");
    EXPECT_STREQ(first.GetAttribUTF("name"), "space");
}

TEST(ZipUtil, ContinuesTheStandardCrc)
{
    const unsigned char digits[] = "123456789";
    // Feeding the first result into the second call has to equal one pass over all nine digits.
    // Null data gives 0, whatever the starting value.
    EXPECT_EQ(BZipUtil::CalcCrc32(BZipUtil::CalcCrc32(0, digits, 4), digits + 4, 5), 0xCBF43926u);
    EXPECT_EQ(BZipUtil::CalcCrc32(77, nullptr, 5), 0u);
}

/*
 * Takes contours written as text into the engine's outlines and back, and through the XML block of
 * the clipboard. Saved builds a glyph from the text, PointsOf prints its outline, and BlockText
 * and FromText turn a global memory block into text and text into a glyph. The tests cover
 * conversion to cubic curves, size limits, copying, rotation and what the reader does with odd
 * attributes.
 */
#include "glyphkiln/outline/model/TOlOutline.h"

#include "corelane/strings/BStr2StrMapExt.h"
#include "corelane/system/Handles.h"
#include "corelane/xml/BXmlDocument.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/OracleFace.h"

namespace
{

using OlOutline = EngineTest;

/// The points, control points in brackets, with ';' after each contour.
std::string PointsOf(const TOlOutline& glyph)
{
    // A null outline is not handled here, so a caller must know that saving succeeded; empty
    // contours still give an outline, printed as an empty string.
    const FT_Outline& outline = *glyph.outline;
    std::string text;
    for (int i = 0, contour = 0; i < outline.n_points; ++i)
    {
        const std::string point = std::to_string(outline.points[i].x) + ',' + std::to_string(outline.points[i].y);
        text += outline.tags[i] == FT_CURVE_TAG_CUBIC ? '[' + point + ']' : point;
        // The contour index moves on only at an end point. This relies on the last contour ending
        // at the last point, or the index would run past the array.
        const bool ends = outline.contours[contour] == i;
        contour += ends;
        text += ends ? ';' : ' ';
    }
    return text;
}

TOlOutline Saved(const std::string& contours, int advance = 600, const std::vector<TDoubleInt>& hHints = {},
                 const std::vector<TDoubleInt>& vHints = {})
{
    TOlOutline glyph;
    glyph.SaveContours(Contours(contours), advance, hHints, vHints);
    return glyph;
}

std::string BlockText(HGLOBAL block)
{
    // Takes the whole size of the block, not the text up to a zero, so stray bytes at the end show
    // up in a comparison.
    const LockedGlobal locked(block);
    return {locked.Data(), locked.Data() + locked.Size()};
}

std::unique_ptr<TOlOutline> FromText(std::string_view xml, BStr2StrMapExt& attributes)
{
    const UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, xml.size()));
    // The temporary lock is released at the end of this statement, before FromGlobal reads the
    // block. No terminating zero is written, so the reader has to go by the size.
    std::ranges::copy(xml, LockedGlobal(block.get()).Data());
    return std::unique_ptr<TOlOutline>(TOlOutline::FromGlobal(block.get(), attributes));
}

TEST_F(OlOutline, SavesEveryCurveAsACubic)
{
    // A single control point Q between P and R becomes P + 2/3(Q - P) and R + 2/3(Q - R). With 0,0
    // and 30,90 and 90,0 that is 20,60 and 50,60. In the case after it the control point belongs
    // to the closing segment, so its two points come last and in reverse order. Contours without
    // nodes vanish.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"0,0 9,0 9,9 0,9", "0,0 9,0 9,9 0,9;"},
        {"0,0>1,2 3,4<9,0", "0,0 [1,2] [3,4] 9,0;"},
        {"0,0>30,90 90,0", "0,0 [20,60] [50,60] 90,0;"},
        {"30,90<0,0 90,0", "0,0 90,0 [50,60] [20,60];"},
        {" | 1,1 2,2 | | 3,3", "1,1 2,2;3,3;"},
    };
    for (const auto& [contours, points] : cases)
        EXPECT_EQ(PointsOf(Saved(contours)), points);
}

TEST_F(OlOutline, KeepsNoOutlineThatTheEngineCannotHold)
{
    BOlContours contours = Contours(" ");
    // Exactly the limit still has to be accepted.
    for (int i = 0; i < FT_OUTLINE_POINTS_MAX; ++i)
        contours[0]->AddNode({i, 0});
    TOlOutline glyph;
    glyph.SaveContours(contours, 1, {}, {});
    ASSERT_NE(glyph.outline, nullptr);

    // Adding the list to itself gives two full contours. With the triangle that makes 2 * 32767 +
    // 3 = 65537 points, which 16 bits would hold as 1.
    contours.Add(contours);
    contours.Add(Contour("1,1 2,2 3,3")); // A count of 16 bits would come round to 1.
    glyph.SaveContours(contours, 2, {}, {});
    // A save that fails drops the earlier outline instead of leaving stale points beside the new
    // advance.
    EXPECT_EQ(glyph.outline, nullptr);
    // Copying and comparing must both cope with a null outline.
    EXPECT_TRUE(TOlOutline(glyph).Equals(glyph));

    // Once the engine is gone, even a small valid shape gives no outline.
    DestroyGlyphkiln();
    EXPECT_EQ(Saved("0,0 1,1").outline, nullptr);
}

TEST_F(OlOutline, CopiesAreEqualAndIndependent)
{
    const char* const shape = "0,0>1,2 3,4<9,0";
    TOlOutline copy;
    {
        TOlOutline source = Saved(shape, 600, {{0, 20}}, {{5, 45}});
        copy = source;
        // The source is turned after the copy and destroyed at the end of the block, so a copy
        // that shared its points would fail below.
        source.Rotate(ERotation::Half);
    }
    // Self-assignment must not free the outline before reading it.
    copy.Assign(copy);
    EXPECT_TRUE(copy.Equals(Saved(shape, 600, {{0, 20}}, {{5, 45}})));
    // Equals looks at positions and not at tags: the same four points without control points count
    // as equal.
    EXPECT_TRUE(copy.Equals(Saved("0,0 1,2 3,4 9,0", 600, {{0, 20}}, {{5, 45}})));

    EXPECT_FALSE(copy.Equals(Saved(shape, 601, {{0, 20}}, {{5, 45}})));
    EXPECT_FALSE(copy.Equals(Saved(shape, 600, {{0, 21}}, {{5, 45}})));
    EXPECT_FALSE(copy.Equals(Saved(shape, 600, {{0, 20}}, {})));
    EXPECT_FALSE(copy.Equals(Saved("0,0>1,2 3,4<9,1", 600, {{0, 20}}, {{5, 45}})));
    // Here the points agree and only the contour ends differ, which is enough to make the glyphs
    // unequal.
    EXPECT_FALSE(copy.Equals(Saved("0,0 1,2 | 3,4 9,0", 600, {{0, 20}}, {{5, 45}})));

    copy.Assign(TOlOutline());
    EXPECT_EQ(copy.outline, nullptr);
}

TEST_F(OlOutline, RotatesClockwise)
{
    // Indexed by the number of quarter turns. Each turn takes x,y to y,-x, so 100,20 becomes
    // 20,-100, and four turns give the start again.
    const char* const turned[] = {"100,20;", "20,-100;", "-100,-20;", "-20,100;", "100,20;"};
    const TOlOutline original = Saved("100,20");
    for (int turns = 0; turns < std::ssize(turned); ++turns)
    {
        TOlOutline own = original;
        own.Rotate(static_cast<ERotation>(turns));
        EXPECT_EQ(PointsOf(own), turned[turns]);

        TOlOutline other;
        other.outline = static_cast<FT_Outline*>(TOlOutline::NewFreeOutline(original.outline));
        // The const overload works on the outline passed to it and must leave the original alone,
        // since each later round starts from that.
        original.Rotate(static_cast<ERotation>(turns), other.outline);
        EXPECT_EQ(PointsOf(other), turned[turns]);
    }
}

TEST_F(OlOutline, TheClipboardBlockIsTheDocumentAndNoMore)
{
    EXPECT_EQ(BOlContours().ToGlobal(), nullptr);
    const UniqueGlobal block(Contours("1,2<3,-4>5,6 7,8").ToGlobal());
    EXPECT_EQ(BlockText(block.get()), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                                      "<contours>\r\n"
                                      "    <contour>\r\n"
                                      "        <node point=\"3,-4\" front-point=\"1,2\" back-point=\"5,6\" />\r\n"
                                      "        <node point=\"7,8\" />\r\n"
                                      "    </contour>\r\n"
                                      "</contours>\r\n");
    // Making the block must leave no temporary file behind.
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(OlOutline, RealGlyphsSurviveTheClipboard)
{
    for (const std::wstring& file : {DejaVuSansFile(), NimbusSansOtfFile()})
    {
        const OracleFace face(file);
        // Every third character from '!' to '~', 32 for each font, which keeps the test short.
        for (unsigned character = '!'; character <= '~'; character += 3)
        {
            BOlContours original;
            original.FromOutline(&face.Load(FT_Get_Char_Index(face, character))->outline);
            const UniqueGlobal block(original.ToGlobal());

            BXmlDocument document;
            // The string made from the block supplies the terminating zero that LoadStream needs
            // and the block lacks.
            ASSERT_TRUE(document.LoadStream(BlockText(block.get()).c_str()));
            BOlContours read;
            read.LoadXML(document);
            EXPECT_EQ(TextOf(read), TextOf(original));

            BStr2StrMapExt attributes;
            const std::unique_ptr<TOlOutline> glyph(TOlOutline::FromGlobal(block.get(), attributes));
            read.Clear();
            read.FromOutline(glyph->outline);
            // The XML keeps the nodes as they are, so the first comparison is direct. The glyph's
            // outline has only cubic curves, so the original is normalized before it is compared
            // with what comes back from there.
            original.Normalize();
            EXPECT_EQ(TextOf(read), TextOf(original));
        }
    }
}

TEST_F(OlOutline, FromGlobalReadsTheAdvanceAndTheIdentity)
{
    BStr2StrMapExt attributes;
    EXPECT_EQ(TOlOutline::FromGlobal(nullptr, attributes), nullptr);

    // An advance that is missing, zero or negative falls back to 500, while text that is no markup
    // at all leaves 0.
    const std::pair<const char*, int> advances[] = {
        {"<c advance-width='612'/>", 612}, {"<c advance-width='0'/>", 500}, {"<c advance-width='-3'/>", 500},
        {"<c TSID='' other='x'/>", 500},   {"no markup at all", 0},
    };
    for (const auto& [xml, advance] : advances)
        EXPECT_EQ(FromText(xml, attributes)->advance, advance) << xml;
    // An empty identity value is not stored, and neither is an attribute that the reader does not
    // know.
    EXPECT_FALSE(attributes.IsExists(L"TSID") || attributes.IsExists(L"other"));

    FromText("<c TSID='1' GCGID='LA010000' CID='7'/>", attributes);
    EXPECT_STREQ(attributes[L"TSID"] + attributes[L"GCGID"] + attributes[L"CID"], L"1LA0100007");
}

} // namespace

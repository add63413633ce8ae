/*
 * Checks the way from black and white pixels to outline contours, both from bits in memory and
 * from a bitmap file. Pictures are drawn by hand or rendered by FreeType, traced, and then judged
 * by their box, their nodes or by filling the contours again and comparing pixels. The remaining
 * tests cover the clean-up of traced nodes and the plain byte array that a bitmap file can be read
 * into. Rows of a raster run from the top, whereas contours and the byte array start at the
 * bottom.
 */
#include "glyphkiln/outline/tracing/ReadBitmapBytes.h"
#include "glyphkiln/outline/tracing/TTraceOption.h"
#include "tests/support/Canvas.h"
#include "tests/support/ContourText.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/OracleFace.h"

#include <gmock/gmock.h>

#include <climits>

namespace
{

/// A one-bit picture in the layout that both a PBM file and `LoadFromBits` take.
struct Raster
{
    int width;
    int height;
    // Each row starts on a new byte, so a width of 9 takes two. The size is worked out from the
    // two members above, which must therefore stay declared first.
    std::vector<std::uint8_t> bits = std::vector<std::uint8_t>((width + 7) / 8 * height);

    // The leftmost pixel is the highest bit of its byte: x = 10 is the bit 0x20 of the second
    // byte.
    bool IsBlack(int x, int y) const { return bits[y * ((width + 7) / 8) + x / 8] & (0x80 >> x % 8); }
    void Blacken(int x, int y) { bits[y * ((width + 7) / 8) + x / 8] |= 0x80 >> x % 8; }

    std::string Pbm() const
    {
        return "P4 " + std::to_string(width) + ' ' + std::to_string(height) + '\n' +
               std::string(bits.begin(), bits.end());
    }
};

/// A picture 40 pixels high, with a black block of 20 by 30 that is 5 from its left edge and 8 from its bottom.
Raster Block(int width)
{
    Raster raster{width, 40};
    // Rows count from the top, so the block ends at row 31 and leaves 40 - 32 = 8 empty rows below
    // it.
    for (int y = 2; y < 32; ++y)
        for (int x = 5; x < 25; ++x)
            raster.Blacken(x, y);
    return raster;
}

Raster Rendered(const OracleFace& face, unsigned character, int pixels)
{
    FT_Set_Pixel_Sizes(face, 0, pixels);
    const FT_Bitmap& bitmap =
        face.Load(FT_Get_Char_Index(face, character), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)->bitmap;
    Raster raster{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    const int rowBytes = (raster.width + 7) / 8;
    // Copied row by row because FreeType's rows may be longer than the packed ones, and because
    // the glyph's bitmap does not outlast the next load into the face.
    for (int y = 0; y < raster.height; ++y)
        std::copy_n(bitmap.buffer + y * bitmap.pitch, rowBytes, &raster.bits[y * rowBytes]);
    return raster;
}

/// The pixels on which the raster and the filled contours disagree, as a share of the raster's black ones.
double Mismatch(const Raster& raster, const BOlContours& contours, int unitsPerPixel)
{
    // Each pixel of the raster becomes a square of 8 by 8, and the test below looks at the point
    // 4, 4 inside it, away from the edges where a traced line may run.
    constexpr int kZoom = 8;
    Canvas canvas(raster.width * kZoom, raster.height * kZoom);
    // The baseline lies on the lower edge of the canvas, so that contour height 0 meets the
    // raster's last row.
    contours.PrintHCenter(canvas.Dc(), double{kZoom} / unitsPerPixel, 0, 0, 0, 0, canvas.Height());
    double wrong = 0;
    int black = 0;
    for (int y = 0; y < raster.height; ++y)
    {
        for (int x = 0; x < raster.width; ++x)
        {
            black += raster.IsBlack(x, y);
            wrong += raster.IsBlack(x, y) != canvas.HasInk(x * kZoom + kZoom / 2, y * kZoom + kZoom / 2);
        }
    }
    // The raster needs at least one black pixel, or this divides by zero.
    return wrong / black;
}

TEST(Tracing, ATracedGlyphCoversThePixelsThatItCameFrom)
{
    const ScratchFolder folder;
    const OracleFace face(DejaVuSansFile());
    // The number beside each character is that of its closed paths: 'B' has its outer edge and two
    // holes.
    const std::pair<char, int> glyphs[] = {{'B', 3}, {'g', 2}, {'S', 1}, {'%', 5}, {'R', 2}};
    for (const auto& [character, paths] : glyphs)
    {
        SCOPED_TRACE(character);
        BOlContours contours;
        const Raster large = Rendered(face, character, 120);
        ASSERT_TRUE(contours.LoadFromBits({}, large.bits.data(), large.width, large.height, 10));
        EXPECT_EQ(contours.Count(), paths);
        EXPECT_LT(Mismatch(large, contours, 10), 0.06);
        EXPECT_TRUE(contours[0]->IsClockwise());

        ASSERT_TRUE(contours.LoadBitmapW(folder.Write(L"glyph.pbm", large.Pbm()).c_str(), 10, 0));
        EXPECT_LT(Mismatch(large, contours, 10), 0.08);
        // The contours from a file run the other way round than those from bits in memory.
        EXPECT_FALSE(contours[0]->IsClockwise());

        const Raster small = Rendered(face, character, 33);
        ASSERT_TRUE(contours.LoadFromBits({4, 1.0}, small.bits.data(), small.width, small.height, 30));
        EXPECT_LT(Mismatch(small, contours, 30), 0.05);
    }
}

TEST(Tracing, OnlyANarrowFileStaysEnlarged)
{
    const ScratchFolder folder;
    // The box is left, bottom, width and height. The block starts at pixel 5, 8, so ten units a
    // pixel give 50, 80, 200, 300, and a fourfold enlargement that stays gives 200, 320, 800,
    // 1200. The last case passes a scale of 0 and expects 40 units a pixel.
    const struct
    {
        int width;
        int enlargement;
        double scale;
        BRect box;
    } cases[] = {
        {49, 4, 10, {200, 320, 800, 1200}},
        {50, 4, 10, {50, 80, 200, 300}},
        {49, 0, 10, {50, 80, 200, 300}},
        {50, 1, 0, {200, 320, 800, 1200}},
    };
    for (const auto& c : cases)
    {
        const std::wstring path = folder.Write(L"block.pbm", Block(c.width).Pbm());
        BOlContours contours;
        ASSERT_TRUE(contours.LoadBitmapW({c.enlargement, 1.0}, path.c_str(), c.scale, 0));
        EXPECT_EQ(contours.GetCBox(), c.box);
        EXPECT_EQ(contours.at(0)->Count(), 4) << TextOf(contours);
    }

    BOlContours contours;
    // The same narrow picture from memory is brought back to its own size. The temporary raster
    // lives until the end of this statement, which is long enough for the call.
    ASSERT_TRUE(contours.LoadFromBits({4, 1.0}, Block(49).bits.data(), 49, 40, 10));
    EXPECT_EQ(contours.GetCBox(), (BRect{50, 80, 200, 300}));
}

TEST(Tracing, AlphamaxCountsOnlyForAnEnlargedPicture)
{
    const Raster letter = Rendered(OracleFace(DejaVuSansFile()), 'O', 40);
    const auto isCurved = [&](const TTraceOption& options) {
        BOlContours contours;
        contours.LoadFromBits(options, letter.bits.data(), letter.width, letter.height, 100);
        // The text form of contours marks a control point that leaves a node with '>', so its
        // absence means straight lines throughout.
        return TextOf(contours).find('>') != std::string::npos;
    };
    EXPECT_TRUE(isCurved({2, 1.0}));
    EXPECT_FALSE(isCurved({2, 0.0}));
    // Without enlargement the 0 is not used, and the curves stay.
    EXPECT_TRUE(isCurved({1, 0.0}));
}

TEST(Tracing, AFailureLeavesNoContoursAndABlankPictureIsNone)
{
    const ScratchFolder folder;
    const Raster blank{8, 8};
    const auto expect = [](bool result, auto load) {
        // Starts with a contour, so that one left over from before the load would be counted.
        BOlContours contours = Contours("1,1 2,2");
        EXPECT_EQ(load(contours), result);
        EXPECT_EQ(contours.Count(), 0);
    };
    expect(true, [&](BOlContours& c) { return c.LoadFromBits({}, blank.bits.data(), 8, 8, 0); });
    expect(true, [&](BOlContours& c) { return c.LoadFromBits({}, blank.bits.data(), 0, 0, 1); });
    expect(false, [&](BOlContours& c) { return c.LoadFromBits({}, nullptr, 8, 8, 1); });
    expect(false, [&](BOlContours& c) { return c.LoadFromBits({}, blank.bits.data(), 8, -1, 1); });
    expect(false, [&](BOlContours& c) { return c.LoadFromBits({INT_MAX, 1.0}, blank.bits.data(), 8, 8, 1); });
    expect(false, [&](BOlContours& c) { return c.LoadBitmapW((folder / L"none.pbm").c_str(), 1, 0); });
    // Three of the six pixels are there; loading refuses a cut file even though some of its pixels
    // can be read.
    expect(false, [&](BOlContours& c) { return c.LoadBitmapW(folder.Write(L"cut", "P1 3 2 111").c_str(), 1, 0); });
}

TEST(Tracing, OptimizeSmoothsShortStepsMoreBoldlyThanLongOnes)
{
    // In the first three cases a node 10 off the line after a step of 50 goes, but one 11 off, or
    // one after a step of 51, stays. The dropped node takes the control points between its
    // neighbours with it: 5,5 and 7,7 vanish, while 1,1 and 2,2 on the outer sides remain.
    const std::pair<const char*, const char*> cases[] = {
        {"1,1<0,0>5,5 50,10 7,7<100,0>2,2 0,-300", "1,1<0,0 100,0>2,2 0,-300"},
        {"0,0 50,11 100,0 0,-300", "0,0 50,11 100,0 0,-300"},
        {"0,0 51,10 100,0 0,-300", "0,0 51,10 100,0 0,-300"},
        {"0,0 200,2 400,0 600,0 0,-300", "0,0 600,0 0,-300"},
        {"200,0 400,0 0,-300 0,0", "200,0 400,0 0,-300 0,0"}, // The first node always stays.
    };
    for (const auto& [before, after] : cases)
    {
        BOlContours contours = Contours(before);
        contours.OptimizeBitmap();
        EXPECT_EQ(TextOf(contours), after);
    }
}

TEST(Tracing, BitmapBytesRunFromTheBottomRow)
{
    const ScratchFolder folder;
    BSize size;
    const auto read = [&](std::string_view content) {
        const std::wstring path = folder.Write(L"\u56FE.pbm", content);
        // The caller owns the returned array, which the smart pointer frees. The size comes back
        // through the two references, into the variable outside.
        return std::unique_ptr<unsigned char[]>(ReadBitmapBytes(path.c_str(), size.width, size.height));
    };

    const auto pixels = read("P1 3 2 100 001");
    ASSERT_EQ(size, (BSize{3, 2}));
    // The lower row 001 comes first, as 0 0 255, so black is 255 here.
    EXPECT_THAT(std::vector<int>(&pixels[0], &pixels[0] + 6), testing::ElementsAre(0, 0, 255, 255, 0, 0));

    for (const char* content : {"", "P1 3 0 ", "P1 3 2 100"})
    {
        // Filled beforehand to show that a failed read sets the size back to zero.
        size = {7, 7};
        EXPECT_EQ(read(content), nullptr) << content;
        EXPECT_EQ(size, BSize{}) << content;
    }
}

} // namespace

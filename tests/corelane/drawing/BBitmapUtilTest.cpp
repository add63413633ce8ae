/*
 * Checks the bitmap helpers by making small bitmaps, sending them through a helper and reading the
 * pixels back as colours or as a picture of characters. In a picture '#' is black, '.' is white
 * and '+' is another colour. Files and packed DIBs are compared byte by byte and also read by the
 * system itself, so that a mistake made alike in writing and reading cannot hide. The fixture
 * counts GDI objects before and after each test, which means that every bitmap a helper hands out
 * has to be owned by something in the test.
 */
#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/drawing/BitmapDC.h"
#include "corelane/system/Application.h"
#include "tests/support/Canvas.h"
#include "tests/support/Files.h"
#include "tests/support/SmallDisk.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{

using Bytes = std::vector<BYTE>;
using Colors = std::vector<COLORREF>;
using Picture = Canvas::Picture;

constexpr COLORREF kBlack = Canvas::kBlack;
constexpr COLORREF kWhite = Canvas::kWhite;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

const Colors kSampleColors{kRed, kCyan, kBlack, kBlack, kWhite, kRed};

/// Ten by three pixels: as packed bits, and drawn with a set bit as white.
constexpr BSize kMonoSize{10, 3};
// Each row takes two bytes. 0x7F 0xBF is 0111111110 and six spare bits, which are set here and
// must not show.
constexpr BYTE kMonoBits[] = {0x7F, 0xBF, 0xC0, 0x00, 0xFF, 0x40};
const Picture kMonoPicture{"#........#", "..########", "........#."};

void Append(Bytes& bytes, const void* data, size_t size)
{
    bytes.insert(bytes.end(), static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
}

/// A packed DIB of two by two pixels; `rest` is all that follows the header.
Bytes PackedDib(WORD depth, DWORD compression, DWORD colorsUsed, DWORD imageSize, const std::vector<DWORD>& rest)
{
    // The height is positive, so the rows in `rest` run from the bottom up.
    const BITMAPINFOHEADER header{sizeof header, 2, 2, 1, depth, compression, imageSize, 0, 0, colorsUsed, 0};
    Bytes block;
    Append(block, &header, sizeof header);
    Append(block, rest.data(), rest.size() * sizeof(DWORD));
    return block;
}

template <typename Header>
Header HeaderAt(const Bytes& file, size_t offset)
{
    Header header{};
    // at() checks the header's last byte, so a file that is too short throws instead of being read
    // past its end. Copying also avoids a misaligned read, as the info header starts at offset 14.
    std::memcpy(&header, &file.at(offset + sizeof header - 1) + 1 - sizeof header, sizeof header);
    return header;
}

/// The system's own reading of a BMP file.
UniqueBitmap LoadBmp(const std::wstring& path)
{
    return UniqueBitmap(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

class BitmapUtilTest : public testing::Test
{
protected:
    // Every test is also one for leaks.
    void TearDown() override { EXPECT_EQ(CountGdiObjects(), m_objects); }

    /// Three by two pixels in kSampleColors.
    UniqueBitmap Sample(int depth = 24) const
    {
        const auto create = depth == 32 ? BBitmapUtil::Create32DIB : BBitmapUtil::Create24DIB;
        UniqueBitmap bitmap(create(m_dc, {3, 2}, {}, nullptr, false));
        // This context goes when the function returns, which frees the bitmap for use in another
        // one.
        const BitmapDC dc(m_dc, bitmap.get());
        for (int i = 0; i < 6; ++i)
            SetPixel(dc, i % 3, i / 3, kSampleColors[i]);
        return bitmap;
    }

    /// Top row first. Unlike drawing, this works at every depth.
    Colors ColorsOf(HBITMAP bitmap) const
    {
        const auto [width, height] = BBitmapUtil::GetBitmapSize(bitmap);
        // The negative height asks for the top row first, whatever order the bitmap itself has.
        // GetDIBits needs a bitmap that is not selected into a context.
        BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
        std::vector<RGBQUAD> pixels(width * height);
        GetDIBits(m_dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
        Colors colors;
        for (const RGBQUAD& pixel : pixels)
            colors.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
        return colors;
    }

    /// Takes over the bitmap.
    static Picture PictureOf(HBITMAP bitmap)
    {
        // Deletes the bitmap even though the caller keeps only the picture; a handle passed here
        // must not be used again.
        const UniqueBitmap owner(bitmap);
        const auto [width, height] = BBitmapUtil::GetBitmapSize(bitmap);
        const Canvas canvas(width, height);
        BBitmapUtil::DrawBitmap(canvas.Dc(), bitmap, 0, 0);
        return canvas.ToPicture();
    }

    Canvas m_canvas{7, 4};
    HDC m_dc = m_canvas.Dc();
    // Declared after the canvas, so that the canvas's own objects are in the count. They still
    // exist in TearDown, which runs before the members are destroyed.
    int m_objects = CountGdiObjects();
};

TEST_F(BitmapUtilTest, RowsArePaddedToFourBytes)
{
    // Depth, width and stride. 33 pixels of one bit need 5 bytes and get 8; at 15 bits a pixel
    // takes two bytes, so three of them need 6 and get 8. The last depth is not one of a DIB, and
    // the width comes back as it is.
    const int cases[][3] = {{1, 32, 4}, {1, 33, 8},  {4, 9, 8},   {8, 5, 8}, {15, 3, 8},
                            {16, 2, 4}, {24, 5, 16}, {32, 3, 12}, {12, 7, 7}};
    for (const auto& [depth, width, stride] : cases)
        EXPECT_EQ(BBitmapUtil::GetStride(depth, width), stride) << depth;
}

TEST_F(BitmapUtilTest, NullGivesNothing)
{
    BSize size;
    EXPECT_EQ(BBitmapUtil::GetBitmapSize(nullptr), BSize{});
    EXPECT_EQ(BBitmapUtil::GetBPP(nullptr), 0);
    EXPECT_EQ(BBitmapUtil::GetMonoRectPattern(m_dc, nullptr, size, {}, false), nullptr);
    EXPECT_EQ(BBitmapUtil::CloneBitmap(m_dc, nullptr), nullptr);
    EXPECT_EQ(BBitmapUtil::Clone32DIB(m_dc, nullptr, false), nullptr);
    EXPECT_EQ(BBitmapUtil::MonoBitmap(m_dc, nullptr), nullptr);
    EXPECT_EQ(BBitmapUtil::DDBToDIB(m_dc, nullptr, nullptr), nullptr);
    EXPECT_EQ(BBitmapUtil::DIBToDDB(m_dc, nullptr), nullptr);
}

TEST_F(BitmapUtilTest, SectionsHaveTheirRowOrderAndResolution)
{
    for (const bool topDown : {true, false})
    {
        BYTE* bits = nullptr;
        const UniqueBitmap bitmap(BBitmapUtil::Create24DIB(m_dc, {1, 2}, {96, 300}, &bits, topDown));
        // A pixel is stored as blue, green, red, so byte 2 is the red of the first row in memory.
        // That row is the top one only in a top-down section.
        bits[2] = 255;
        EXPECT_EQ(ColorsOf(bitmap.get()), (topDown ? Colors{kRed, kBlack} : Colors{kBlack, kRed}));

        DIBSECTION section{};
        GetObjectW(bitmap.get(), sizeof section, &section);
        // Dots per inch become dots per metre, rounded: 96 / 0.0254 = 3779.5 and 300 / 0.0254 =
        // 11811.02.
        EXPECT_EQ(section.dsBmih.biXPelsPerMeter, 3780);
        EXPECT_EQ(section.dsBmih.biYPelsPerMeter, 11811);
    }
}

TEST_F(BitmapUtilTest, MonoBitmapsFromPackedBits)
{
    EXPECT_EQ(PictureOf(BBitmapUtil::CreateMonoBitmap2(m_dc, kMonoBits, kMonoSize, false)), kMonoPicture);
    EXPECT_EQ(PictureOf(BBitmapUtil::CreateMonoBitmap2(m_dc, kMonoBits, kMonoSize, true)),
              Picture(kMonoPicture.rbegin(), kMonoPicture.rend()));
    EXPECT_EQ(PictureOf(BBitmapUtil::CreateMonoDDB(kMonoBits, kMonoSize, false)), kMonoPicture);
    // The flag of this function makes the negative and does not turn the rows round. Three pixels
    // take one byte a row, so the rows are 0x7F, 0xBF and 0xC0: 011 would be "#.." and turns into
    // ".##".
    EXPECT_EQ(PictureOf(BBitmapUtil::CreateMonoDDB(kMonoBits, {3, 3}, true)), (Picture{".##", "#.#", "##."}));

    // The new bitmap shows the second colour. Cyan can then be set exactly, because it is the
    // other of the two colours that one bit can tell apart.
    const UniqueBitmap blank(BBitmapUtil::CreateBlankMono(m_dc, {2, 1}, kCyan, kRed, true));
    SetPixel(BitmapDC(m_dc, blank.get()), 1, 0, kCyan);
    EXPECT_EQ(ColorsOf(blank.get()), (Colors{kRed, kCyan}));
}

TEST_F(BitmapUtilTest, APatternReadBackMakesTheNegative)
{
    const UniqueBitmap bitmap(BBitmapUtil::CreateMonoBitmap2(m_dc, kMonoBits, kMonoSize, false));
    const auto negative = [&](const BRect& band, bool bottomUp, int rows) {
        BSize size;
        // The pattern is an array that the caller has to free. A set bit in it stands for black,
        // which is why drawing it gives the negative.
        const std::unique_ptr<BYTE[]> pattern(
            BBitmapUtil::GetMonoRectPattern(m_dc, bitmap.get(), size, band, bottomUp));
        // The size is that of the whole bitmap, even when the band covers fewer rows; the caller
        // has to know their number.
        EXPECT_EQ(size, kMonoSize);
        return PictureOf(BBitmapUtil::CreateMonoBitmap(m_dc, pattern.get(), {size.width, rows}, bottomUp));
    };
    const Picture whole{".########.", "##........", "########.#"};
    // An empty band means the whole bitmap.
    EXPECT_EQ(negative({}, false, 3), whole);
    EXPECT_EQ(negative({}, true, 3), whole);
    // A band that is too high is cut to the three rows there are.
    EXPECT_EQ(negative({0, 0, 0, 99}, true, 3), whole);
    // Only the rows of a band count; its x and width are ignored. With the bottom row first they
    // are counted from below, so rows 1 and 2 are the middle and the top one.
    EXPECT_EQ(negative({5, 1, 1, 2}, true, 2), (Picture{whole[0], whole[1]}));
}

TEST_F(BitmapUtilTest, MonochromeKeepsOnlyBrightPixelsWhite)
{
    const UniqueBitmap sample = Sample();
    // These two pixels fix the limit: with blue at 255, a green of 133 still becomes white and 132
    // becomes black. Plain red is too dark.
    SetPixel(BitmapDC(m_dc, sample.get()), 2, 0, RGB(0, 133, 255));
    SetPixel(BitmapDC(m_dc, sample.get()), 0, 1, RGB(0, 132, 255));
    const UniqueBitmap mono(BBitmapUtil::MonoBitmap(m_dc, sample.get()));
    EXPECT_EQ(BBitmapUtil::GetBPP(mono.get()), 1);
    // Converting the monochrome bitmap once more must not change it.
    EXPECT_EQ(PictureOf(BBitmapUtil::MonoBitmap(m_dc, mono.get())), (Picture{"#..", "#.#"}));
}

TEST_F(BitmapUtilTest, ClonesKeepDepthAndPixelsAlsoWhereTheDeviceHasAnotherDepth)
{
    for (const int depth : {24, 32})
    {
        // The sample is deleted at the end of this statement, so the copy needs pixels of its own.
        const UniqueBitmap copy(BBitmapUtil::CloneBitmap(m_dc, Sample(depth).get()));
        EXPECT_EQ(BBitmapUtil::GetBPP(copy.get()), depth);
        EXPECT_EQ(ColorsOf(copy.get()), kSampleColors);

        const UniqueBitmap section(BBitmapUtil::Clone32DIB(m_dc, copy.get(), true));
        EXPECT_EQ(BBitmapUtil::GetBPP(section.get()), 32);
        EXPECT_EQ(ColorsOf(section.get()), kSampleColors);
    }
}

TEST_F(BitmapUtilTest, A32BitCloneKeepsAlphaAndResolution)
{
    BYTE* bits = nullptr;
    const UniqueBitmap source(BBitmapUtil::Create32DIB(m_dc, {1, 2}, {}, &bits, true));
    // The alpha of the second row: each row is one pixel of four bytes.
    bits[7] = 0x80;
    // The resolution travels in the bitmap's dimension. If either part is zero, both fall back to
    // 96.
    for (const auto& [given, expected] : {std::pair{BSize{240, 300}, BSize{240, 300}}, {{240, 0}, {96, 96}}})
    {
        SetBitmapDimensionEx(source.get(), given.width, given.height, nullptr);
        const UniqueBitmap copy(BBitmapUtil::Clone32DIB(m_dc, source.get(), true));
        SIZE dimension{};
        GetBitmapDimensionEx(copy.get(), &dimension);
        EXPECT_EQ(BSize(dimension.cx, dimension.cy), expected);

        BITMAP description{};
        GetObjectW(copy.get(), sizeof description, &description);
        EXPECT_EQ(static_cast<BYTE*>(description.bmBits)[7], 0x80);
    }
}

TEST_F(BitmapUtilTest, BitmapsOfEveryDepthSurvivePackingAndSaving)
{
    const ScratchFolder folder;
    // A name outside ASCII has to reach the file system unharmed.
    const std::wstring path = folder / L"\u56FE.bmp";
    struct Case
    {
        WORD depth;
        // The palette, if any, then the bottom row and the top row, each in whole DWORDs. At one
        // bit, 0x40 begins with 01, black and white, and 0x80 with 10.
        std::vector<DWORD> rest;
        // What is expected after packing: `colors` is the full palette of the depth, 16 or 256
        // entries, although the source declares only 2.
        size_t colors, imageSize;
    };
    // White at the top left and the bottom right.
    const Case cases[] = {
        {1, {0, 0xFFFFFF, 0x40, 0x80}, 2, 8},           {4, {0, 0xFFFFFF, 0x01, 0x10}, 16, 8},
        {8, {0, 0xFFFFFF, 0x0100, 0x0001}, 256, 8},     {16, {0x7FFF0000, 0x7FFF}, 0, 8},
        {24, {0xFF000000, 0xFFFF, 0xFFFFFF, 0}, 0, 16}, {32, {0, 0xFFFFFF, 0xFFFFFF, 0}, 0, 16},
    };
    const Colors expected{kWhite, kBlack, kBlack, kWhite};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depth);
        const Bytes source = PackedDib(c.depth, BI_RGB, c.colors ? 2 : 0, 0, c.rest);
        void* bits = nullptr;
        const UniqueBitmap bitmap(CreateDIBSection(m_dc, reinterpret_cast<const BITMAPINFO*>(source.data()),
                                                   DIB_RGB_COLORS, &bits, nullptr, 0));
        // CreateDIBSection takes the format and the palette from the block but not the pixels,
        // which are its last bytes.
        std::memcpy(bits, source.data() + source.size() - c.imageSize, c.imageSize);

        const UniqueGlobal block(BBitmapUtil::DDBToDIB(m_dc, bitmap.get(), nullptr));
        ASSERT_TRUE(block);
        // The info header, the palette and the pixels: 40 + 1024 + 8 = 1072 bytes at eight bits.
        EXPECT_EQ(GlobalSize(block.get()), 40 + 4 * c.colors + c.imageSize);
        EXPECT_EQ(static_cast<BITMAPINFOHEADER*>(block.get())->biSizeImage, c.imageSize);
        EXPECT_EQ(ColorsOf(UniqueBitmap(BBitmapUtil::DIBToDDB(WindowDC(), block.get())).get()), expected);

        // Every depth is saved to the same path, so the 62 bytes at 16 bits also have to replace a
        // file of 1086 bytes without leaving its tail.
        BBitmapUtil::SaveBitmap(m_dc, bitmap.get(), path.c_str());
        const Bytes file = FileContent(path);
        EXPECT_EQ(file.size(), 54 + 4 * c.colors + c.imageSize);
        EXPECT_EQ(HeaderAt<BITMAPINFOHEADER>(file, 14).biClrUsed, c.colors);
        EXPECT_EQ(ColorsOf(LoadBmp(path).get()), expected);
    }
}

TEST_F(BitmapUtilTest, AForeignDibIsTakenAtItsTrueLength)
{
    const ScratchFolder folder;
    const std::wstring path = folder / L"dib.bmp";
    // Each is red at the top left and the bottom right.
    const std::pair<Bytes, DWORD> cases[] = {
        {PackedDib(8, BI_RGB, 2, 8, {0, 0xFF0000, 0x0100, 0x0001}), 62},
        {PackedDib(8, BI_RLE8, 2, 12, {0, 0xFF0000, 0x01010001, 0x01010000, 0x01000001}), 62},
        {PackedDib(16, BI_BITFIELDS, 0, 8, {0xF800, 0x07E0, 0x001F, 0xF8000000, 0xF800}), 66},
        {PackedDib(32, BI_RGB, 0, 0, {0, 0xFF0000, 0xFF0000, 0}), 54},
        {PackedDib(32, BI_RGB, 0, 1 << 20, {0, 0xFF0000, 0xFF0000, 0}), 54},
    };
    // The offset is 14 + 40 bytes and what precedes the pixels: 8 for two palette entries, or 12
    // for three colour masks. Without compression the length has to come from the dimensions, 16
    // bytes at 32 bits, as the header may say 0 or a megabyte. Only for run-length data does its
    // size field have to be relied on.
    for (const auto& [block, pixelOffset] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(block));
        BBitmapUtil::SaveDIB(block.data(), path.c_str());
        const Bytes file = FileContent(path);
        const auto header = HeaderAt<BITMAPFILEHEADER>(file, 0);
        // Behind the file header the block must stand unchanged, with nothing cut off or added.
        EXPECT_EQ(Bytes(file.begin() + sizeof header, file.end()), block);
        // EXPECT_EQ takes references, and this field lies misaligned in a packed struct, so a copy
        // is passed.
        EXPECT_EQ(DWORD{header.bfSize}, file.size());
        EXPECT_EQ(DWORD{header.bfOffBits}, pixelOffset);

        const UniqueBitmap bitmap(BBitmapUtil::DIBToDDB(WindowDC(), block.data()));
        EXPECT_EQ(ColorsOf(bitmap.get()), (Colors{kRed, kBlack, kBlack, kRed}));
    }
}

TEST_F(BitmapUtilTest, OnlySaveDibWarnsOfAFileThatCannotBeOpened)
{
    const ScratchFolder folder;
    const Bytes block = PackedDib(32, BI_RGB, 0, 0, {0, 0, 0, 0});
    const bool wasConsole = BxIsAppConsole();
    // As a console application the process prints its warnings, so they can be captured. The
    // setting holds for the whole process and is put back below.
    BxSetAppConsole(true);
    testing::internal::CaptureStdout();
    BBitmapUtil::SaveBitmap(m_dc, Sample().get(), L"no folder\\a.bmp");
    BBitmapUtil::SaveBitmap(m_dc, nullptr, (folder / L"a.bmp").c_str());
    BBitmapUtil::SaveDIB(nullptr, (folder / L"b.bmp").c_str());
    BBitmapUtil::SaveDIB(block.data(), L"");
    BBitmapUtil::SaveDIB(block.data(), L"no folder\\b.bmp");
    // Five calls give one message: SaveBitmap stays silent about the same missing folder.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Open the file 'no folder\\b.bmp' failed.\n");
    BxSetAppConsole(wasConsole);
    EXPECT_THAT(folder.Names(), testing::IsEmpty());
}

TEST_F(BitmapUtilTest, APictureThatFindsNoRoomLeavesTheEarlierOne)
{
    const SmallDisk disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << "No small file system can be mounted here.";

    // Four pages of pixels, of which the disk takes a part.
    const BITMAPINFOHEADER header{sizeof header, 64, 64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // 64 * 64 * 4 = 16384 bytes of pixels, all zero.
    Bytes block(sizeof header + 64 * 64 * 4);
    std::memcpy(block.data(), &header, sizeof header);
    const std::wstring path = disk / L"picture.bmp";
    const auto tryToSave = [&](std::uint64_t free, auto save) {
        disk.Clear();
        // The stream is a temporary and closes at the end of the statement. The earlier file has
        // to be complete before the rest of the disk is filled up.
        std::ofstream(std::filesystem::path(path), std::ios::binary) << "earlier picture";
        disk.LeaveFree(free);
        const bool wasConsole = BxIsAppConsole();
        BxSetAppConsole(true);
        testing::internal::CaptureStdout();
        save();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a failed write is not one to open";
        BxSetAppConsole(wasConsole);
        // No half-written or temporary file may stay behind either.
        EXPECT_THAT(disk.Names(), testing::ElementsAre(L"picture.bmp")) << free;
        // A missing file has already been reported above; this only avoids reading it.
        if (std::filesystem::exists(path))
        {
            EXPECT_EQ(FileText(path), "earlier picture") << free;
        }
    };

    tryToSave(0, [&] { BBitmapUtil::SaveBitmap(m_dc, Sample().get(), path.c_str()); });
    // With no room the write fails at once, with two pages free only after a part has been
    // written.
    for (const std::uint64_t free : {std::uint64_t{0}, 2 * SmallDisk::kPage})
        tryToSave(free, [&] { BBitmapUtil::SaveDIB(block.data(), path.c_str()); });

    // The counterpart: with the disk empty the same block is saved, so it was the lack of room
    // that stopped it before.
    disk.Clear();
    BBitmapUtil::SaveDIB(block.data(), path.c_str());
    EXPECT_EQ(FileContent(path).size(), sizeof(BITMAPFILEHEADER) + block.size());
}

TEST_F(BitmapUtilTest, DrawsStretchedAndTransparently)
{
    // The right two columns of the sample, each pixel doubled in both directions.
    BBitmapUtil::DrawBitmap(m_dc, Sample().get(), {0, 0, 4, 4}, {1, 0, 2, 2});
    // The two red pixels let what lies below show through; the other four cover it.
    BBitmapUtil::TransparentBlt(m_dc, Sample().get(), kRed, 4, 1);
    EXPECT_EQ(m_canvas.ToPicture(), (Picture{"++##...", //
                                             "++##.+#", //
                                             "..++#..", //
                                             "..++..."}));
}

TEST_F(BitmapUtilTest, TilesAreWholeAndAlignedByTheBrushOrigin)
{
    SetBrushOrgEx(m_dc, 1, 0, nullptr);
    // Tiles of 3 by 2 start at x = 1 and 4 and at even rows. The rectangle touches two of them,
    // and both are drawn whole, beyond its edges.
    BBitmapUtil::PatBltExt(m_dc, {2, 3, 3, 1}, Sample().get());
    BBitmapUtil::PatBltExt(m_dc, {0, 0, 7, 4}, nullptr);
    EXPECT_EQ(m_canvas.ToPicture(), (Picture{".......", //
                                             ".......", //
                                             ".++#++#", //
                                             ".#.+#.+"}));
}

TEST_F(BitmapUtilTest, TheLastStripIsFilledUpWithBlack)
{
    std::vector<HBITMAP> strips;
    // A strip width of 0 adds no strips.
    BBitmapUtil::Split(Sample(32).get(), strips, 0);
    BBitmapUtil::Split(Sample(32).get(), strips, 2);
    ASSERT_EQ(strips.size(), 2u);
    // This has to come first, since PictureOf deletes the strip.
    EXPECT_EQ(BBitmapUtil::GetBPP(strips[0]), 24);
    EXPECT_EQ(PictureOf(strips[0]), (Picture{"++", "#."}));
    // Only the third column of the sample is left for this strip; its right half is the black
    // filling.
    EXPECT_EQ(PictureOf(strips[1]), (Picture{"##", "+#"}));
}

} // namespace

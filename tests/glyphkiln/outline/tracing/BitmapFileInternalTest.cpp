/*
 * Feeds hand-built PBM, PGM, PPM and BMP files to the bitmap reader and compares status, error
 * text and pixels. One table of cases serves both tests: the first checks each outcome exactly,
 * the second damages one byte at a time and checks only what must hold for any input. Nearly the
 * whole table encodes the same 3 by 2 picture, so that a case states an outcome only where it
 * differs. A BMP case is described by its fields and turns into file bytes when it is converted to
 * a string.
 */
#include "glyphkiln/outline/tracing/BitmapFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{

using namespace std::string_literals;

std::string Raw(std::initializer_list<int> bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string LE(std::int64_t value, int size)
{
    std::string bytes;
    // Low byte first. A negative value works too, as the shift keeps its sign: -2 in four bytes is
    // FE FF FF FF.
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

struct Bmp
{
    int bits;
    std::string pixels;
    std::vector<int> greys{};
    int compression = 0;
    int infoSize = 40;
    std::int64_t width = 3;
    std::int64_t height = 2;
    int planes = 1;
    // Follows the palette unless a case sets it, which works only because `greys` is declared
    // earlier and so is initialised first.
    std::int64_t coloursUsed = std::ssize(greys);
    int gap = 0;

    operator std::string() const
    {
        const int sideSize = infoSize == 12 ? 2 : 4;
        std::string info = LE(infoSize, 4) + LE(width, sideSize) + LE(height, sideSize) + LE(planes, 2) + LE(bits, 2) +
                           LE(compression, 4) + std::string(12, '\0') + LE(coloursUsed, 4);
        // Cuts or pads the header to the stated size before the palette follows. With 12 the text
        // is cut after the bit count, since 4 + 2 + 2 + 2 + 2 = 12; with 40 the 36 bytes built
        // above gain four zeros.
        info.resize(infoSize);
        for (const int grey : greys)
            info += Raw({grey, grey, grey}) + (infoSize == 12 ? "" : "\xFF");
        info.append(gap, '\xFF');
        // The pixel offset counts the 14 bytes of the file header, the info header, the palette
        // and the gap, so a reader that ignores it would take the 0xFF filler for pixels.
        return "BM" + LE(0, 8) + LE(14 + std::ssize(info), 4) + info + pixels;
    }
};

/// The rows from the top, parted by '/'.
std::string PictureOf(const TraceBitmap& bitmap)
{
    std::string picture;
    // Row 0 of the bitmap is the bottom one, hence the count downwards.
    for (int y = bitmap.Height() - 1; y >= 0; --y)
    {
        for (int x = 0; x < bitmap.Width(); ++x)
            picture += bitmap.IsBlack(x, y) ? '#' : '.';
        picture += y > 0 ? "/" : "";
    }
    return picture;
}

struct Case
{
    const char* name;
    std::string file;
    const char* outcome = "#../.##"; ///< The picture, or the error text.
    BitmapStatus status = BitmapStatus::Ok;
};

std::vector<Case> Cases()
{
    using enum BitmapStatus;
    // These two lie on either side of the threshold of 0.5: the samples add up to 382 and 383, and
    // half of 3 * 255 is 382.5.
    const std::string dark = Raw({127, 127, 128});
    const std::string light = Raw({127, 128, 128});
    // The first pixel of each row is the highest bit, and each BMP row fills four bytes. The
    // bottom row comes first: 0x7F starts with 0 1 1 and 0x9F with 1 0 0.
    const std::string monoRows = Raw({0x7F, 0, 0, 0, 0x9F, 0, 0, 0});
    const std::string byteRows = Raw({0, 1, 1, 9, 1, 0, 200, 9});
    // Index 0 is just light and index 1 just dark. The cases also use indexes such as 3, 5, 15 and
    // 200 that lie beyond these two colours, and expect them to be white.
    const std::vector<int> ink = {128, 127};
    // The RLE8 case shows the run rules: 0 2 1 0 skips one pixel, the run of 200 is clipped to the
    // two left in the row, 0 0 ends the row, and 0 3 copies three indexes and skips a filler byte.
    // The jump nine rows up then puts the last run outside the picture. In "overflowing",
    // 4294967299 is 2^32 + 3, which would pass as a width of 3 if it were cut to 32 bits.
    return {
        {"P1", " # 1 1\nP1 3#wide\n2\n10x0 # 11\n011"},
        {"P2", "P2 3 2 255 127 128 255\f200\t0\r1"},
        {"P3", "P3 3 2 2  1 1 1  1 1 2  2 2 2  2 2 0  0 0 0  2 1 0"},
        {"P4", "P4 3 2\n\x9F\x7F"},
        {"P4 of blanks", "P4 9 1\n \x80", "..#.....#"},
        {"P5", "P5 3 2 255#c\n" + Raw({127, 128, 255, 255, '#', ' '})},
        {"P5 wide", "P5 3 2 256\n" + Raw({0, 128, 0, 129, 1, 0, 1, 0, 0, 1, 0, 0})},
        {"P6", "P6 3 2 255\n" + dark + light + light + light + dark + dark},
        {"no area", "P1 2000000000 0 ", "invalid pbm file", Malformed},
        {"no rows", "P1 3 0 ", ""},

        {"1 bit", Bmp{1, monoRows, {255, 200}}},
        {"1 bit, ink first", Bmp{1, monoRows, {10, 20}}, ".##/#.."},
        {"1 bit, one colour", Bmp{.bits = 1, .pixels = monoRows, .greys = {9, 9}, .coloursUsed = 0}},
        {"core header", Bmp{.bits = 1, .pixels = monoRows, .greys = {255, 0}, .infoSize = 12}},
        {"2 bits", Bmp{2, Raw({0b00'01'01'00, 0, 0, 0, 0b01'00'11'01, 0, 0, 0}), ink}},
        {"3 bits", Bmp{3, Raw({0b000'001'00, 0x80, 0, 0, 0b001'000'10, 0x80, 0, 0}), ink}},
        {"4 bits", Bmp{4, Raw({0x01, 0x10, 0, 0, 0x10, 0xF1, 0, 0}), ink}},
        {"8 bits", Bmp{.bits = 8, .pixels = byteRows, .greys = ink, .infoSize = 64, .gap = 3}},
        {"24 bits", Bmp{24, light + dark + dark + "pad" + dark + light + light + "pad"}},
        {"32 bits", Bmp{32, light + "\0"s + dark + "\xFF" + dark + "a" + dark + "a" + light + "a" + light + "a"}},
        {"RLE8", Bmp{8, Raw({0, 2, 1, 0, 200, 1, 0, 0, 0, 3, 1, 0, 0, 9, 0, 2, 0, 9, 5, 1, 0, 1}), ink, 1}},
        {"RLE4", Bmp{4, Raw({0, 5, 0x01, 0x11, 0x10, 9, 0, 0, 3, 0x10, 0, 1}), ink, 2}, "#.#/.##"},

        {"empty", "", "", Empty},
        {"only a comment", " # P1\n", "", Empty},
        {"P7", "P7 3 2 ", "", UnknownFormat},
        {"one letter", "P", "", UnknownFormat},
        {"P1 cut", "P1 3 2 1 0 0 1", "#../#..", Truncated},
        {"P2 cut", "P2 3 2 9 0 ", "#../...", Truncated},
        {"P4 cut", "P4 3 2\n\x80", "#../...", Truncated},
        {"P6 cut", "P6 3 2 255\n" + dark + "\0"s, "#../...", Truncated},
        {"rows cut", Bmp{24, dark + "\0"s}, ".../#..", Truncated},
        {"runs cut", Bmp{8, Raw({2, 1}), ink, 1}, ".../##.", Truncated},
        {"no height", "P4 3 x", "invalid pbm file", Malformed},
        {"no maximum", "P5 3 2 0 abcdef", "invalid pgm file", Malformed},
        {"no sample", "P3 1 1 9 1 x 1", "invalid ppm file", Malformed},
        {"overflowing", "P4 4294967299 2 ab", "invalid pbm file", Malformed},
        {"unbacked", "P5 30000 30000 255 ab", "invalid pgm file", Malformed},
        {"header cut", std::string(Bmp{24, ""}).substr(0, 40), "invalid bmp file", Malformed},
        {"unknown header", Bmp{.bits = 24, .pixels = "", .infoSize = 108}, "invalid bmp file", Malformed},
        {"planes", Bmp{.bits = 24, .pixels = "", .planes = 2}, "cannot handle bmp planes", Malformed},
        {"16 bits", Bmp{16, std::string(16, 'x')}, "cannot handle bmp 16-bit coding", Malformed},
        {"0 bits", Bmp{0, byteRows}, "invalid bmp file", Malformed},
        {"RLE8 of 4 bits", Bmp{4, Raw({0, 1}), ink, 1}, "invalid bmp file", Malformed},
        {"negative", Bmp{.bits = 8, .pixels = byteRows, .greys = ink, .height = -2}, "invalid bmp file", Malformed},
        {"huge palette", Bmp{.bits = 8, .pixels = byteRows, .coloursUsed = 1 << 30}, "invalid bmp file", Malformed},
        {"unbacked rows", Bmp{.bits = 24, .pixels = "", .width = 1 << 20}, "invalid bmp file", Malformed},
        {"unbacked runs", Bmp{8, Raw({0, 1}), ink, 1, 40, 30000, 30000}, "invalid bmp file", Malformed},
    };
}

TEST(BitmapFile, ReadsEveryFormatAndNamesEveryError)
{
    for (const Case& c : Cases())
    {
        const BitmapRead read = ReadBitmapFile(AsBytes(c.file), 0.5);
        EXPECT_EQ(read.status, c.status) << c.name;
        // Error and picture are joined, so a case that expects an error text also expects no
        // pixels with it.
        EXPECT_EQ(std::string(read.error) + PictureOf(read.bitmap), c.outcome) << c.name;
    }
}

TEST(BitmapFile, ADamagedFileGivesABitmapOnlyWhenItsPixelsWereReached)
{
    // The fixed seed makes each run damage the same bytes with the same values, so a failure can
    // be repeated.
    std::mt19937 random(1);
    for (const Case& c : Cases())
    {
        // An empty file has no byte to damage, and the remainder by its size would divide by zero.
        for (int round = 0; round < 200 && !c.file.empty(); ++round)
        {
            std::string file = c.file;
            file[random() % file.size()] = static_cast<char>(random());
            const BitmapRead read = ReadBitmapFile(AsBytes(file), 0.5);
            // Relies on the order of the status values: those below Ok must come without a bitmap.
            ASSERT_TRUE(read.status >= BitmapStatus::Ok || read.bitmap.IsEmpty()) << c.name;
            ASSERT_EQ(read.status == BitmapStatus::Malformed, !read.error.empty()) << c.name;
        }
    }
}

} // namespace

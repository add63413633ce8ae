#include "glyphkiln/afp/raster/RasterCharSet.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gmock/gmock.h>

using afp::Hex;
using testing::ElementsAre;
using testing::FieldsAre;

namespace
{

FT_Bitmap Bitmap(afp::Data& bytes, int width, int pitch, FT_Pixel_Mode mode = FT_PIXEL_MODE_MONO)
{
    FT_Bitmap bitmap = {};
    bitmap.buffer = bytes.data();
    bitmap.width = width;
    bitmap.rows = static_cast<unsigned>(bytes.size() / std::abs(pitch));
    bitmap.pitch = pitch;
    bitmap.pixel_mode = static_cast<unsigned char>(mode);
    return bitmap;
}

TEST(CropGlyphBitmap, CutsToTheInkAcrossByteBorders)
{
    afp::Data mono = Hex("000000  0400FF  000100  000000"); // the FF is padding
    EXPECT_THAT(CropGlyphBitmap(Bitmap(mono, 16, 3)), FieldsAre(FieldsAre(11, 2, Hex("8000 0020")), 5, 1));
    EXPECT_THAT(CropGlyphBitmap(Bitmap(mono, 16, -3)), FieldsAre(FieldsAre(11, 2, Hex("0020 8000")), 5, 1));
    EXPECT_THAT(CropGlyphBitmap(Bitmap(mono, 15, 3)), FieldsAre(FieldsAre(1, 1, Hex("80")), 5, 1));

    afp::Data grey = Hex("7F 80 00  00 FF 7F");
    EXPECT_THAT(CropGlyphBitmap(Bitmap(grey, 3, 3, FT_PIXEL_MODE_GRAY)),
                FieldsAre(FieldsAre(1, 2, Hex("80 80")), 1, 0));
}

TEST(CropGlyphBitmap, GivesOneBlankPelWhereThereIsNothingToShow)
{
    afp::Data blank(4);
    afp::Data ink(4, 0xFF);
    FT_Bitmap unrendered = Bitmap(ink, 8, 1);
    unrendered.buffer = nullptr;
    for (const FT_Bitmap& bitmap :
         {Bitmap(blank, 8, 1), Bitmap(ink, 1, 4, FT_PIXEL_MODE_BGRA), unrendered, FT_Bitmap()})
        EXPECT_THAT(CropGlyphBitmap(bitmap), FieldsAre(FieldsAre(1, 1, Hex("00")), 0, 0));
}

TEST(FitGlyphBitmap, KeepsTheGlyphInTheBoxExceptOnTheLeft)
{
    afp::Data glyph = Hex("F8 88");
    const std::tuple<int, int, int, int, const char*> cases[] = {
        {12, 4, 6, 1, "0000 03E0 0220 0000"},
        {12, 3, 11, 9, "0000 01F0 0110"},
        {8, 3, -2, -4, "E0 20 00"},
        {8, 2, -5, 0, "00 00"},
        {3, 1, 1, 1, "E0"},
        {3, 1, -1, 0, "C0"},
    };
    for (const auto& [width, height, x, y, bits] : cases)
        EXPECT_THAT(FitGlyphBitmap(Bitmap(glyph, 5, 1), width, height, x, y), FieldsAre(width, height, Hex(bits)));

    EXPECT_EQ(FitGlyphBitmap(Bitmap(glyph, 1, 1, FT_PIXEL_MODE_GRAY), 8, 2, 0, 0).bits, Hex("00 00"));
}

TEST(RasterCharSetFile, APatternThatFillsAFieldSharesNone)
{
    const ScratchFolder folder;
    const RasterFontOptions options;
    RasterCharSetFile file((folder / L"C0").c_str(), options, 10, {.maxPatternData = 8000});
    afp::Data all;
    for (const int size : {7999, 7999, 10, 8000, 8001, 5, 6})
    {
        const Bytes bits(size, static_cast<std::uint8_t>(size));
        file.Add(kBlankName, {{8, size, bits}, {}});
        all = afp::Join({all, bits});
    }
    file.Finish({});

    const afp::Fields fields = afp::ReadFields(folder / L"C0");
    EXPECT_THAT(afp::DataSizes(fields, afp::kFNG), ElementsAre(8000, 8000, 8, 8000, 8000, 1, 11));
    EXPECT_EQ(afp::Joined(fields, afp::kFNG).data, all);
}

} // namespace

/*
 * Writes a font of two characters with SaveDBBitmapFont and reads it back through the loaders, so
 * writer and readers are checked against each other. SetUp saves the font and follows the coded
 * font to the names of its character set and code page. One test then draws a character and
 * compares it with FreeType's rendering; the other saves the loaded character set again and
 * compares the fields.
 */
#include "glyphkiln/afp/BTryFontLoader.h"
#include "glyphkiln/afp/codepage/BCodepageUtil.h"
#include "glyphkiln/afp/raster/BBitmapChsLoader.h"
#include "glyphkiln/preview/BRasterDrawing.h"
#include "tests/support/Canvas.h"
#include "tests/support/Fonts.h"
#include "tests/support/Messages.h"
#include "tests/support/RasterSaveFixture.h"

#include <cstring>

namespace
{

/// A font from the double-byte writer, taken up again as a host's editor would.
class WrittenRasterFont : public RasterSaveFixture
{
protected:
    WrittenRasterFont() : RasterSaveFixture(DejaVuSansFile()) {}

    void SetUp() override
    {
        std::strcpy(codePage.name, "T1DEMO");
        param.fontFile = font.c_str();
        AddSize(10, L"X0DEMO", L"C0DEMO");
        // Both codes lie in section 0x42, so the coded font must have exactly one section.
        AddChar("LA020000", 'A', 0x42C1);
        AddChar("LG010000", 'g', 0x4287);
        ASSERT_TRUE(SaveDBBitmapFont(param, error)) << error;

        TCodedFontInfo codedFont;
        MessagesOf([&] { EXPECT_EQ(BTryFontLoader::TryParse(codedFonts.GetAt(0), codedFont), 0); });
        ASSERT_EQ(codedFont.sections.size(), 1u);
        // The names come out of the file padded with blanks to eight characters, which must go
        // before they can form a path.
        charSetFile = folder / BString(codedFont.sections[0]->charSetName).Trim().View();
        codePageFile = folder / BString(codedFont.sections[0]->codePageName).Trim().View();
    }

    std::wstring charSetFile;
    std::wstring codePageFile;
};

} // namespace

TEST_F(WrittenRasterFont, IsDrawnAsTheEngineRendersIt)
{
    CCodePairArray pairs;
    BCodepageUtil::Load(codePageFile.c_str(), nullptr, nullptr, &pairs);
    ASSERT_EQ(pairs.size(), 2u);
    const BBitmapChsLoader loader(charSetFile.c_str());
    // The pairs are ordered by code, so the first is 'g' at 0x4287, although 'A' at 0x42C1 was
    // added before it.
    const TCharPattern* g = loader.FindCharPattern(pairs[0].gcgid);
    ASSERT_TRUE(g);

    constexpr int kBaseline = 40;
    Canvas canvas(g->width, 60);
    BRasterDrawing(&loader.GetFocaInfo(), canvas.Dc(), Canvas::kBlack)
        .DrawHChar(g, 1, 0, {0, 0, g->width, 60}, kBaseline);
    Ink drawn;
    // The canvas is only as wide as the pattern, so column 0 is the pattern's left edge. Adding
    // the A space and counting rows upwards from the baseline gives the engine's coordinates: with
    // an A space of 2, the pixel in column 0 of row 39 becomes (2, 1).
    for (const BPoint& pixel : canvas.Ink())
        drawn.emplace(pixel.x + g->metrics[0].aSpace, kBaseline - pixel.y);
    EXPECT_EQ(drawn, EngineInk(Oracle(font), 'g'));
}

TEST_F(WrittenRasterFont, IsSavedWithTheSameCharacters)
{
    const BBitmapChsLoader loader(charSetFile.c_str());
    EXPECT_TRUE(loader.GetFocaInfo().hasDefaultChar);
    wchar_t reason[256] = {};
    ASSERT_TRUE(loader.SaveCharSet((folder / L"again").c_str(), &loader.GetFocaInfo(), reason)) << reason;

    const afp::Fields before = afp::ReadFields(charSetFile);
    const afp::Fields after = afp::ReadFields(folder / L"again");
    EXPECT_EQ(afp::Ids(after), afp::Ids(before));
    // The new file is called "again", yet kBFN must match, so the resource name is the loaded one
    // and does not follow the file. The orientation and position fields are compared by their
    // presence only.
    for (const std::uint32_t id : {afp::kBFN, afp::kFND, afp::kFNC, afp::kFNM, afp::kFNI, afp::kFNG})
        EXPECT_EQ(afp::Joined(after, id).data, afp::Joined(before, id).data) << std::hex << id;
}

/*
 * Imports DejaVu Sans characters through a device context and holds the contours against what
 * FreeType loads for the same glyphs. One contour list takes the result of each import in a test
 * and starts with a contour in it, so an import that added instead of replacing would show in the
 * counts. The same device context serves the whole test.
 */
#include "glyphkiln/outline/model/BOlContours.h"
#include "tests/support/Canvas.h"
#include "tests/support/ContourShape.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"

namespace
{

class FromWinChar : public EngineTest
{
protected:
    int Import(unsigned character) { return m_contours.FromWinChar(m_canvas.Dc(), L"DejaVu Sans", character); }

    Canvas m_canvas{1, 1};
    BOlContours m_contours = Contours("1,1 2,2 3,1");
};

TEST_F(FromWinChar, AgreesWithFreeTypeInAThousandUnitEm)
{
    const OracleFace face(DejaVuSansFile());
    for (const wchar_t character : std::wstring(L"HOg&\u00C5\u0416"))
    {
        SCOPED_TRACE(static_cast<int>(character));
        const unsigned glyph = FT_Get_Char_Index(face, character);
        // The engine's advance is in font units, so it is brought to a thousand-unit em first:
        // 1024 of 2048 units becomes 500.
        EXPECT_NEAR(Import(character), face.Load(glyph)->advance.x * 1000.0 / face->units_per_EM, 1.5);
        EXPECT_EQ(m_contours.Count(), face.Load(glyph)->outline.n_contours);

        const Shape expected(face, glyph);
        EXPECT_LT(Distance(ShapeOf(m_contours), expected), 2.5);
        EXPECT_NEAR(ShapeOf(m_contours).Area() / expected.Area(), 1, 0.02);
        // Contours close by themselves, so the last node must not repeat the first.
        for (const BOlContour* contour : m_contours)
            EXPECT_NE(contour->front()->Point(), contour->back()->Point());
    }
}

TEST_F(FromWinChar, GivesNothingForASpaceAndLeavesTheDeviceAsItWas)
{
    const HGDIOBJ selected = GetCurrentObject(m_canvas.Dc(), OBJ_FONT);
    const auto objects = CountGdiObjects();

    // The letter fills the list first; only then does the empty list after the space prove that
    // old contours go.
    EXPECT_GT(Import('o'), 0);
    EXPECT_EQ(Import(' '), 0);
    EXPECT_TRUE(m_contours.empty());

    EXPECT_EQ(GetCurrentObject(m_canvas.Dc(), OBJ_FONT), selected);
    EXPECT_EQ(CountGdiObjects(), objects);
}

} // namespace

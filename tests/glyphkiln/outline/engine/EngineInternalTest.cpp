/*
 * Tests starting and stopping the font engine, opening faces with it and choosing a face's
 * charmap. The engine is state that outlives a single test, so the fixture notes at construction
 * whether it runs and restores that at the end. Fonts for the special cases are written to the
 * fixture's scratch folder and then opened by path.
 */
#include "glyphkiln/outline/engine/Engine.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "tests/support/Charmaps.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>

namespace
{

/// Leaves the engine running or not, as it found it.
class EngineTest : public testing::Test
{
protected:
    // The faces are locals of the test bodies, so they are gone before the engine is destroyed
    // here.
    ~EngineTest() override
    {
        DestroyGlyphkiln();
        if (m_wasRunning)
            InitGlyphkiln();
    }

    ScratchFolder folder;
    // Not empty at first, so a successful open has to clear it to pass.
    BString error = L"stale";

private:
    bool m_wasRunning = EngineHandle() != nullptr;
};

TEST_F(EngineTest, StartsOnceUntilItIsDestroyed)
{
    DestroyGlyphkiln();
    // Destroying an engine that is already stopped must do no harm.
    DestroyGlyphkiln();
    EXPECT_TRUE(InitGlyphkiln());
    EXPECT_FALSE(InitGlyphkiln());
    DestroyGlyphkiln();
    EXPECT_EQ(EngineHandle(), nullptr);
    EXPECT_TRUE(InitGlyphkiln());
}

TEST_F(EngineTest, OpeningStartsTheEngineAndTheFaceOutlivesItsFile)
{
    DestroyGlyphkiln();
    const std::wstring path = folder.Write(L"\u5B57\u4F53.ttf", FileContent(DejaVuSansFile()));

    const UniqueFace face(OpenFontFace(path.c_str(), 0, error));
    ASSERT_TRUE(face);
    EXPECT_EQ(error.GetString(), nullptr);
    // False means that the engine already runs, so it was the opening that started it.
    EXPECT_FALSE(InitGlyphkiln());

    ASSERT_TRUE(std::filesystem::remove(path));
    // No size was set on the face, so the glyph is loaded in font units. The 12 points are the
    // corners of the H.
    ASSERT_EQ(FT_Load_Char(face.get(), 'H', FT_LOAD_NO_SCALE), 0);
    EXPECT_EQ(face->glyph->outline.n_points, 12);
}

TEST_F(EngineTest, AFailedOpenGivesTheEnginesCode)
{
    const std::tuple<std::wstring, int, int> cases[] = {
        {folder / L"missing", 0, 1},
        {folder.Write(L"empty", ""), 0, 81},
        {folder.Write(L"text", std::string(5000, 'x')), 0, FT_Err_Unknown_File_Format},
        {DejaVuSansFile(), 3, FT_Err_Invalid_Argument},
    };
    for (const auto& [path, faceIndex, code] : cases)
    {
        EXPECT_EQ(OpenFontFace(path.c_str(), faceIndex, error), nullptr);
        EXPECT_EQ(error.cx_str(),
                  L"Font engine initialized the font face '" + path + L"' failed, errcode=" + std::to_wstring(code));
    }
}

TEST_F(EngineTest, OnlyTheFirstMicrosoftCharmapCounts)
{
    const std::wstring unsupported = L"This version does not support the font encoding";
    // An empty message stands for success. In the fourth case {3, 2} comes first and decides,
    // although a usable {3, 1} follows.
    const std::pair<std::vector<OneCharmap>, std::wstring> cases[] = {
        {{{1, 0}, {3, 0, 'A', 7}, {3, 1}}, L""},
        {{{3, 1, 'A', 7}, {3, 10}}, L""},
        {{{3, 10, 'A', 7}}, L""},
        {{{3, 2}, {3, 1}}, L"This version does not support 'ShiftJIS' encoding font"},
        {{{3, 6}}, L"This version does not support 'Johab' encoding font"},
        {{{3, 7}}, unsupported},
        {{{0, 3}, {1, 0}}, unsupported},
        {{{1, 0}}, unsupported}, // the engine makes up a Unicode charmap from the glyph names
    };
    for (const auto& [charmaps, message] : cases)
    {
        const std::wstring path = folder.Write(L"font", WithCharmaps(FileContent(DejaVuSansFile()), charmaps));
        const UniqueFace face(OpenFontFace(path.c_str(), 0, error));
        ASSERT_TRUE(face);

        wchar_t text[256] = L"stale";
        EXPECT_EQ(SelectUnicodeCharmap(face.get(), text), message.empty() ? 0 : -1);
        EXPECT_EQ(text, message);
        // The lookup goes through the selected charmap, so glyph 7 shows which one was taken.
        EXPECT_EQ(FT_Get_Char_Index(face.get(), 'A') == 7, message.empty());
    }
}

} // namespace

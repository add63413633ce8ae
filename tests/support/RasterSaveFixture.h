/*
 * Prepares the arguments of a raster font save, so that a test sets just what it is about. `param`
 * points at the fixture's own containers, which the Add methods fill before the save runs.
 * `Oracle` opens a font file through FreeType at the first size added, as the measure for the
 * saved patterns.
 */
#pragma once

#include "corelane/strings/BStrArray.h"
#include "glyphkiln/SaveRasterFont.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/RasterSet.h"

#include <gmock/gmock.h>

#include <deque>

/// The arguments of a raster save, which a test changes where it cares.
class RasterSaveFixture : public EngineTest
{
protected:
    explicit RasterSaveFixture(std::wstring fontFile) : font(std::move(fontFile))
    {
        param.codePage = &codePage;
        param.typeface = L"Sample Face";
        param.resolution = 300;
        param.weightClass = 7;
        param.widthClass = 3;
        param.pointSizes = &sizes;
        param.codedFontFiles = &codedFonts;
        param.charSetFiles = &charSets;
        param.characters = &characters;
    }

    void AddSize(double points, std::wstring_view codedFont, std::wstring_view charSet)
    {
        // The three lists grow together: one index stands for a size and its two files.
        sizes.push_back(points);
        codedFonts.Add((folder / codedFont).c_str());
        charSets.Add((folder / charSet).c_str());
    }

    void AddChar(std::string_view gcgid, unsigned unicode, unsigned code = 0)
    {
        TGCGIDAPair& character = m_records.emplace_back();
        gcgid.copy(character.gcgid, 8);
        character.code = static_cast<unsigned short>(code);
        character.unicode = unicode;
        characters.push_back(&character);
    }

    /// Its GCGID sorts as `unicode` does.
    void AddNumbered(unsigned unicode, unsigned code = 0)
    {
        // Code points up to 0x10FFFF keep the sum at eight digits, so text order equals number
        // order: 0x41 gives "10000065".
        AddChar(std::to_string(10000000 + unicode), unicode, code);
    }

    OracleFace Oracle(const std::wstring& file) const
    {
        OracleFace face(file);
        // FreeType takes sizes in 1/64 point, so 10.5 becomes 672; a width of 0 means the same as
        // the height.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(sizes.at(0) * 64), param.resolution, param.resolution);
        return face;
    }

    /// A path of the folder in an error text.
    std::string Quoted(std::wstring_view name) const
    {
        return "'" + std::string(BString((folder / name).c_str()).ToAnsi().View()) + "'";
    }

    ScratchFolder folder;
    std::wstring font;
    TCpgUtilItem codePage;
    std::vector<double> sizes;
    BStrArray codedFonts;
    BStrArray charSets;
    CGCGIDAPairArray characters;
    TSaveDbBitmapParam param;
    char error[256] = "stale";

private:
    // A deque, because `characters` keeps pointers to the records and growing at the end must not
    // move them.
    std::deque<TGCGIDAPair> m_records;
};

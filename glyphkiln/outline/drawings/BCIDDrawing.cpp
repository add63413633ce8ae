/*
 * Loads a CID-keyed font and keeps the list that turns positions into CIDs, while the base class
 * holds the face, the font's bytes and the edited outlines. Loading only numbers the glyphs; the
 * header, sub-fonts and charstrings are parsed on first need, and texts that were set before then
 * win over the font's. Edits and painting go by CID, so inserting or removing a glyph shifts
 * positions without renumbering the others.
 */
#include "glyphkiln/outline/drawings/BCIDDrawing.h"

#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/readers/CharStringHints.h"
#include "glyphkiln/outline/readers/CIDFontReader.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

bool BCIDDrawing::LoadData(const char*, const unsigned char* data, int length, int face, double pointSize, int dpi)
{
    // Bad arguments are turned away before anything is reset, so a font loaded earlier stays in
    // use.
    if (!EngineHandle() || !data || length < 1)
    {
        m_lastError = L"Text engine was not initialized";
        return false;
    }

    // The charstrings point into the font's bytes, so they are dropped before the load replaces
    // those.
    _Reset();
    if (!_LoadMemoryFace({data, static_cast<std::size_t>(length)}, face, pointSize, dpi))
    {
        // Set after the attempt, which clears the error text as it unloads the earlier font.
        m_lastError = L"Norvale text engine initialized the font face failed";
        return false;
    }

    // The base class counts the face's glyphs; the override here counts `m_cids`, which is still
    // empty. Three glyphs give CIDs 0, 1 and 2, and the next new one is 3.
    m_nextCID = BOlDrawing::GetGlyphs();
    m_cids.resize(static_cast<std::size_t>(m_nextCID));
    std::iota(m_cids.begin(), m_cids.end(), 0);
    return true;
}

void BCIDDrawing::_Reset()
{
    m_cids.clear();
    m_nextCID = 0;
    m_glyphDataRead = false;
    m_subFonts.RemoveAll();
    m_charStrings.clear();
    m_header = {};
    m_unreadable.clear();
    m_unkept.clear();
    m_textsSetEarly.clear();
}

void BCIDDrawing::EnsureLoadGlyphData()
{
    if (m_glyphDataRead || _FontData().empty())
        return;

    TCIDFontProgram program = ReadCIDFontProgram(_FontData());
    // Only the texts that were set are carried over, so the others still come from the font.
    for (const HeaderText field : m_textsSetEarly)
        program.header.*field = m_header.*field;

    m_header = std::move(program.header);
    m_subFonts = std::move(program.subFonts);
    m_charStrings = std::move(program.charStrings);
    m_unreadable = std::move(program.unreadable);
    m_unkept = std::move(program.unkept);
    m_glyphDataRead = true;
}

bool BCIDDrawing::_GetFreeHints(unsigned cid, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints)
{
    EnsureLoadGlyphData();
    hHints.clear();
    vHints.clear();
    if (cid >= m_charStrings.size())
        return false;

    const TCIDCharString& charString = m_charStrings[cid];
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    // The subroutine lookup below does the same and yields an empty span.
    if (static_cast<unsigned>(charString.fdIndex) >= m_subFonts.size())
        return false;

    const TOlSubFont& subFont = *m_subFonts[charString.fdIndex];
    const auto findSubroutine = [&subroutines = subFont.subroutines](int index) {
        return static_cast<unsigned>(index) < subroutines.size() ? subroutines[index]->View() : ByteSpan();
    };
    return ExtractCharStringHints(charString.View(), subFont.EffectiveLenIV(), findSubroutine, hHints, vHints);
}

EOlDrawingType BCIDDrawing::GetType() const
{
    return EOlDrawingType::CIDKeyed;
}

void BCIDDrawing::HCenterGlyph(HDC dc, int x, int w, int y, int cid)
{
    if (!_HCenterEditedGlyph(dc, x, w, y, cid))
        BOlDrawing::HCenterGlyph(dc, x, w, y, cid);
}

void BCIDDrawing::PrintHCenter(HDC dc, const BRectD& box, double ratio, int cid)
{
    // Without a cell neither the edited glyph nor the font's own is printed.
    const std::optional<GlyphCell> cell = GlyphCell::InBox(box, ratio);
    if (cell && !_PrintEditedGlyph(dc, cell->x, cell->width, cell->baseline, cid))
        BOlDrawing::PrintHCenter(dc, cell->x, cell->width, cell->baseline, cid);
}

int BCIDDrawing::GetGlyphs() const
{
    return static_cast<int>(m_cids.size());
}

int BCIDDrawing::GetCIDFromIndex(int position) const
{
    return position >= 0 && position < GetGlyphs() ? m_cids[position] : -1;
}

int BCIDDrawing::GetIndexFromCID(int cid) const
{
    // A linear search, because inserted CIDs break the ascending order of the list.
    const auto found = std::ranges::find(m_cids, cid);
    return found == m_cids.end() ? -1 : static_cast<int>(found - m_cids.begin());
}

bool BCIDDrawing::RemoveGlyph(int position)
{
    if (position < 1 || position >= GetGlyphs())
        return false;

    // Must come before the list shrinks, after which this position names another CID or none.
    m_editedOutlines.erase(m_cids[position]);
    m_cids.erase(m_cids.begin() + position);
    return true;
}

bool BCIDDrawing::InsertGlyph(int& position, const TOlOutline* outline)
{
    if (!IsValid())
        return false;

    position = _InsertionPosition(position);
    // The counter never goes back for a removed glyph: with CIDs 0 to 2 loaded and 1 removed, the
    // new glyph gets 3.
    const int cid = m_nextCID++;
    _InsertOutline(cid, outline);
    m_cids.insert(m_cids.begin() + position, cid);
    return true;
}

void BCIDDrawing::SetSysInfo(const char* registry, const char* ordering, const char* supplement)
{
    // An argument may be what the getter of another has returned.
    const BAnsiStr newOrdering(ordering);
    const BAnsiStr newSupplement(supplement);
    _SetText(&TCIDFontHeader::registry, registry);
    _SetText(&TCIDFontHeader::ordering, newOrdering);
    _SetText(&TCIDFontHeader::supplement, newSupplement);
}

void BCIDDrawing::_SetText(HeaderText field, const char* text)
{
    m_header.*field = text;
    // Once the header has been read, nothing overwrites the text until the next load, so it needs
    // no note.
    if (!m_glyphDataRead)
        m_textsSetEarly.push_back(field);
}

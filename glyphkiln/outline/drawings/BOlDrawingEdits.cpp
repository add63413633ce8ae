// How a drawing lends its glyphs out and takes them back.

#include "corelane/strings/BStr2StrMapExt.h"
#include "corelane/undo/TUndoOpera.h"
#include "corelane/xml/BXmlDocument.h"
#include "glyphkiln/outline/drawings/BOlDrawing.h"
#include "glyphkiln/outline/drawings/FaceSetup.h"
#include "glyphkiln/outline/drawings/TUndoGlyph.h"
#include "glyphkiln/outline/model/ContourXml.h"
#include "glyphkiln/outline/model/EngineOutline.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

namespace
{

// The drawing's rotation is set on the face and would turn each glyph as it loads. These flags
// leave it out, and ask for contours even where the font has a bitmap.
constexpr FT_Int32 kUprightOutline = FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

/// Returns the advance.
int LoadPlainContours(FT_Face face, int glyph, BOlContours& contours)
{
    // FT_LOAD_NO_SCALE keeps contours and advance in font units, whatever size is on display. When
    // the load fails the contours stay as they were passed in, which from GetContours means
    // cleared.
    if (FT_Load_Glyph(face, glyph, kUprightOutline | FT_LOAD_NO_SCALE) != 0)
        return 0;
    contours.FromOutline(&face->glyph->outline);
    return face->glyph->metrics.horiAdvance;
}

/// A tricky font's glyphs are put together by their hinting programs, and those run only on a scaled glyph. So it is
/// loaded enlarged, at a size of its own that leaves the one on display alone, and shrunk again. Returns the advance.
int LoadTrickyContours(FT_Face face, int glyph, BOlContours& contours)
{
    constexpr int kEnlargementBits = 4;
    constexpr float kReduction = 1.0f / (1 << kEnlargementBits);

    const FT_Size displayed = face->size;
    FT_Size enlarged = nullptr;
    if (FT_New_Size(face, &enlarged) != 0)
        return 0;
    FT_Activate_Size(enlarged);
    // At one dot per point, an em of this size in 26.6 format makes one font unit 16 of the
    // engine's. With 1000 units per em the em is 16000, and an advance of 500 units loads as about
    // 8000, which the shift by four bits brings back to 500.
    const FT_F26Dot6 em = face->units_per_EM << kEnlargementBits;
    FT_Set_Char_Size(face, em, em, kPointsPerInch, kPointsPerInch);
    const bool loaded = FT_Load_Glyph(face, glyph, kUprightOutline) == 0;
    // The displayed size has to be active again before the other is released, on the failing path
    // too, because later drawing relies on it. The loaded outline stays in the glyph slot, so it
    // can still be read afterwards.
    FT_Activate_Size(displayed);
    FT_Done_Size(enlarged);
    if (!loaded)
        return 0;

    contours.FromOutline(&face->glyph->outline);
    contours.Transform({.m11 = kReduction, .m22 = kReduction});
    return face->glyph->metrics.horiAdvance >> kEnlargementBits;
}

} // namespace

// The pointer leads into the map: it ends with the entry or the font, and a new edit of the glyph
// changes the outline behind it.
const TOlOutline* BOlDrawing::FindEditedOutline(int glyph) const
{
    const auto found = m_editedOutlines.find(glyph);
    return found == m_editedOutlines.end() ? nullptr : &found->second;
}

bool BOlDrawing::GetContours(int glyph, BOlContours& contours, int& advance, std::vector<TDoubleInt>& hHints,
                             std::vector<TDoubleInt>& vHints)
{
    contours.Clear();
    advance = 0;
    // Edits are looked up before the face, so inserted glyphs, whose indices the face does not
    // know, are found as well.
    if (const TOlOutline* edited = FindEditedOutline(glyph))
    {
        contours.FromOutline(edited->outline);
        advance = edited->advance;
        hHints = edited->hHints;
        vHints = edited->vHints;
        return true;
    }
    if (!m_face)
        return false;

    const auto load = FT_IS_TRICKY(GetFace()) ? LoadTrickyContours : LoadPlainContours;
    advance = load(GetFace(), glyph, contours);
    // A negative index becomes a huge unsigned one here, so an override has to check the range.
    return _GetFreeHints(glyph, hHints, vHints);
}

// The vectors are not even cleared, so after false a caller must not read them as the glyph's
// hints.
bool BOlDrawing::_GetFreeHints(unsigned, std::vector<TDoubleInt>&, std::vector<TDoubleInt>&)
{
    return false;
}

void* BOlDrawing::GetNewOutline(int glyph, int& advance) const
{
    advance = 0;
    if (const TOlOutline* edited = FindEditedOutline(glyph))
    {
        advance = edited->advance;
        return CopyOutline(edited->outline).release();
    }
    if (!m_face)
        return nullptr;
    // A glyph that fails to load gives an outline without points and an advance of 0, not the null
    // that stands for a missing font.
    if (FT_Load_Glyph(GetFace(), glyph, kUprightOutline | FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return NewOutline(0, 0).release();
    advance = m_face->glyph->metrics.horiAdvance;
    return CopyOutline(&m_face->glyph->outline).release();
}

TOlOutline* BOlDrawing::GetNewOutlineInfo(int glyph) const
{
    if (glyph < 0)
        return nullptr;
    if (const TOlOutline* edited = FindEditedOutline(glyph))
        return new TOlOutline(*edited);
    // Hints are not looked up for an unedited glyph. Without a font the object is still returned,
    // but its outline is null.
    auto original = std::make_unique<TOlOutline>();
    original->outline = static_cast<FT_Outline*>(GetNewOutline(glyph, original->advance));
    return original.release();
}

HGLOBAL BOlDrawing::OutlineAllocGlobal(int glyph, BStr2StrMapExt& attributes) const
{
    int advance = 0;
    const UniqueOutline outline(static_cast<FT_Outline*>(GetNewOutline(glyph, advance)));
    BOlContours contours;
    contours.FromOutline(outline.get());

    BXmlDocument document;
    BXmlElement root = document.CreateNew(ContourXml::kRoot);
    root.SetAttribute(ContourXml::kAdvanceWidth, advance);
    BStrArray names;
    attributes.GetKeys(names);
    for (const BString& name : names)
        root.SetAttribute(name.cx_str(), attributes[name].cx_str());
    contours.ToXML(document);
    return document.SaveToGlobal();
}

bool BOlDrawing::UpdContours(int glyph, const BOlContours& contours, int advance, const std::vector<TDoubleInt>& hHints,
                             const std::vector<TDoubleInt>& vHints)
{
    TOlOutline edit;
    edit.SaveContours(contours, advance, hHints, vHints);
    // Only an earlier edit is compared. Contours equal to the font's own still become an edit when
    // the glyph has none yet.
    const TOlOutline* stored = FindEditedOutline(glyph);
    if (!edit.outline || (stored && stored->Equals(edit)))
        return false;
    // The qualified name bypasses virtual dispatch, so an override of UpdateOutline does not run
    // from here.
    return BOlDrawing::UpdateOutline(glyph, &edit);
}

bool BOlDrawing::UpdateOutline(int glyph, const TOlOutline* outline)
{
    if (!outline)
        return false;
    m_editedOutlines.insert_or_assign(glyph, *outline);
    SetModified(true);
    return true;
}

int BOlDrawing::_InsertionPosition(int wish) const
{
    // With five glyphs, -1 gives 5, 0 gives 1 and 9 gives 5. The outer min yields 0 for an empty
    // list, where std::clamp would be undefined because its bounds cross.
    return wish < 0 ? GetGlyphs() : std::min(std::max(wish, 1), GetGlyphs());
}

void BOlDrawing::_InsertOutline(int glyph, const TOlOutline* outline)
{
    TOlOutline notDef;
    // GetNewOutline prefers an edit, so a glyph 0 that has been edited is copied as edited. The
    // modified flag is left to the caller.
    if (!outline)
        notDef.outline = static_cast<FT_Outline*>(GetNewOutline(0, notDef.advance));
    m_editedOutlines.insert_or_assign(glyph, outline ? *outline : notDef);
}

bool BOlDrawing::DoUndo(const TUndoOpera* operation, bool redo)
{
    if (!operation || !operation->name.Equals(L"UpdateGlyph"))
        return false;
    const auto* target = dynamic_cast<const TUndoGlyph*>(operation->target);
    // Null means that the glyph had no edit on that side of the change. Undoing a first edit
    // therefore erases the entry, and the font's own outline shows again.
    const IUndoValue* value = redo ? operation->after : operation->before;
    const auto* outline = dynamic_cast<const TOlOutline*>(value);
    // A value of another type is refused before the map is touched; treated as null, it would wipe
    // the edit.
    if (!target || (value && !outline))
        return false;

    if (outline)
        m_editedOutlines.insert_or_assign(target->glyph, *outline);
    else
        m_editedOutlines.erase(target->glyph);
    return true;
}

bool BOlDrawing::IsModified() const
{
    return m_modified;
}

void BOlDrawing::SetModified(bool modified)
{
    m_modified = modified;
}

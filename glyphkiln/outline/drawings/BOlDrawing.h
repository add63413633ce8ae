#pragma once

#include "corelane/strings/BAnsiStr.h"
#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/TOlOutline.h"

#include <map>
#include <memory>
#include <span>
#include <vector>
#include <windows.h>

class BStr2StrMapExt;
struct FT_GlyphRec_;
struct TUndoOpera;

enum class EOlDrawingType
{
    Base = 0,
    TrueType = 1,
    Type1 = 2,
    CIDKeyed = 3,
};

/// A font loaded for display and editing. Edited glyphs are kept beside the font and take the place of its own
/// wherever a glyph is handed out.
///
/// Whatever draws a glyph centres it in the cell from `x` to `x + w` and puts its baseline at `y`. A `dpi` below 1
/// means the screen's. Loading a font first releases the one before, with all its edits. A drawing without a font
/// has no glyph to draw. Destroy every drawing before `DestroyGlyphkiln`.
class GLYPHKILN_API BOlDrawing
{
public:
    BOlDrawing();
    BOlDrawing(const BOlDrawing&) = delete;
    BOlDrawing& operator=(const BOlDrawing&) = delete;
    virtual ~BOlDrawing();

    /// On failure `GetLastError` says why.
    virtual bool LoadFile(const wchar_t* path, int face, double pointSize, int dpi);

    /// The drawing keeps its own copy of `data`.
    virtual bool LoadData(const char* name, const unsigned char* data, int length, int face, double pointSize,
                          int dpi) = 0;

    virtual bool IsValid() const;
    virtual EOlDrawingType GetType() const;

    /// An unknown name and a negative index draw glyph 0.
    virtual void HCenterGlyph(HDC dc, int x, int w, int y, const char* glyphName);
    virtual void HCenterGlyph(HDC dc, int x, int w, int y, int glyph);

    /// Sets the size at which `PrintHCenter` and `PrintHOutline` print. False without a font, and for a size that is
    /// not a finite number above 0, after which nothing prints.
    virtual bool BeginPrint(double pointSize, int dpi);

    /// Fills the glyph's contours in black.
    virtual void PrintHCenter(HDC dc, int x, int w, int y, int glyph);

    virtual int GetGlyphs() const;

    /// Empty unless the kind of font names its glyphs.
    virtual BAnsiStr GetGlyphName(int glyph) const;

    /// Replaces `contours` and `advance` by the glyph's, in font units and unrotated. The result tells only whether
    /// the hints were filled in too, which they never are for an unedited TrueType glyph.
    virtual bool GetContours(int glyph, BOlContours& contours, int& advance, std::vector<TDoubleInt>& hHints,
                             std::vector<TDoubleInt>& vHints);

    /// Makes these the glyph's edited outline. False, with nothing changed, when it is that already or when the
    /// engine cannot hold the contours.
    virtual bool UpdContours(int glyph, const BOlContours& contours, int advance, const std::vector<TDoubleInt>& hHints,
                             const std::vector<TDoubleInt>& vHints);

    /// Makes a copy of `outline` the glyph's edited outline. False for null.
    virtual bool UpdateOutline(int glyph, const TOlOutline* outline);

    /// The glyph as a clipboard block for `TOlOutline::FromGlobal`, carrying its advance width and `attributes`.
    /// The caller owns the block.
    virtual HGLOBAL OutlineAllocGlobal(int glyph, BStr2StrMapExt& attributes) const;

    /// The glyph's outline in font units, unrotated; null for a negative index. The caller deletes it.
    virtual TOlOutline* GetNewOutlineInfo(int glyph) const;

    virtual bool IsModified() const;
    virtual void SetModified(bool modified);

    /// Applies an "UpdateGlyph" record whose target is a `TUndoGlyph`, and leaves the modified flag alone.
    /// False for any other record.
    virtual bool DoUndo(const TUndoOpera* operation, bool redo);

    /// Nothing changes for a size that is not a finite number above 0, nor does a load take one.
    void SetPointSize(double pointSize, int dpi);
    void SetRotation(ERotation rotation);

    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour) { m_colour = colour; }

    /// The part of a line's height that lies above the baseline, from 0.01 to 0.98.
    double GetAscenderRatio() const;

    /// Draws the glyph that the font's current charmap gives for `code`.
    void HCenterChar(HDC dc, int x, int w, int y, unsigned code);

    /// Draws and prints an `FT_Outline` in font units as it is, whatever the drawing's rotation.
    void HCenterOutline(HDC dc, int x, int w, int y, void* outline);
    void PrintHOutline(HDC dc, int x, int w, int y, void* outline);

    /// Draws one UTF-16 unit with the font that is selected into `dc`.
    static void WinHCenterChar(HDC dc, int x, int w, int y, unsigned code);

    /// The glyph as a new `FT_Outline` in font units, unrotated, to be released like the result of
    /// `TOlOutline::NewFreeOutline`. Null without a font.
    void* GetNewOutline(int glyph, int& advance) const;

    /// The bytes of a font that was loaded from memory; null when there are none.
    const unsigned char* GetFontData(int& length) const;

    const wchar_t* GetLastError() const;

    /// Null without a font. The face stays the drawing's, and has its size and rotation set.
    FT_Face GetFace() const { return m_face.get(); }

    /// Null when the glyph has not been edited. The outline stays the drawing's.
    const TOlOutline* FindEditedOutline(int glyph) const;

protected:
    /// The hints that the font itself has for a glyph; false when it has none to give.
    virtual bool _GetFreeHints(unsigned glyph, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints);

    /// Releases the font, its bytes and its edits, and clears the modified flag and the last error.
    void _Unload();

    /// Unloads, then opens and sizes a face on a copy of `data`. False when the engine refuses the font.
    bool _LoadMemoryFace(std::span<const unsigned char> data, int faceIndex, double pointSize, int dpi);

    /// Takes over a freshly opened face and gives it a charmap, the size and the drawing's rotation. False when the
    /// engine refuses the size; the face is kept all the same.
    bool _AdoptFace(FT_Face face, double pointSize, int dpi);

    void _UpdateGlyphImage();

    /// Draw and print a glyph's edited outline at the drawing's rotation. False when the glyph has none.
    bool _HCenterEditedGlyph(HDC dc, int x, int w, int y, int glyph);
    bool _PrintEditedGlyph(HDC dc, int x, int w, int y, int glyph);

    /// Where a new glyph goes in the list: at the end for a negative wish, and never before the missing glyph.
    int _InsertionPosition(int wish) const;

    /// Gives a glyph that the font does not have a copy of `outline`; for null, of glyph 0 without its hints.
    void _InsertOutline(int glyph, const TOlOutline* outline);

    std::span<const unsigned char> _FontData() const { return m_fontData; }
    ERotation _Rotation() const { return m_rotation; }

    BString m_lastError;
    std::map<int, TOlOutline> m_editedOutlines; ///< By glyph index.
    double m_pointSize = 12.0;

private:
    struct EngineDeleter
    {
        void operator()(FT_FaceRec_* face) const;
        void operator()(FT_GlyphRec_* image) const;
    };

    std::vector<unsigned char> m_fontData; // Before the face, which reads it until it is closed.
    std::unique_ptr<FT_FaceRec_, EngineDeleter> m_face;
    std::unique_ptr<FT_GlyphRec_, EngineDeleter> m_glyphImage; // Glyph 0: the vessel in which an outline is rendered.
    double m_printScale = 0.08;
    ERotation m_rotation = ERotation::None;
    COLORREF m_colour;
    bool m_modified = false;
};

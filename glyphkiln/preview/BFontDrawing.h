#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/Rotation.h"

#include <memory>
#include <windows.h>

/// A light viewer of one face, for preview windows: it draws single characters and edits nothing.
///
/// A character is centred in the cell from `x` to `x + w`, its baseline at `y`. One that the font does not map is
/// looked for under the other Unicode values of its `gcgid`, which may be null, and then as the glyph of that name.
/// Copies share the face, and with it the size and the rotation at which it is rendered. Destroy them all before
/// `DestroyGlyphkiln`.
class GLYPHKILN_API BFontDrawing
{
public:
    /// A `dpi` below 1 means the screen's. A font that cannot be opened shows a warning box and leaves a drawing
    /// that is not valid and draws nothing. A `pointSize` that is not a finite number above 0 is not taken: the size
    /// warning is shown, and nothing is printed.
    BFontDrawing(const wchar_t* path, int faceIndex, double pointSize, int dpi);
    BFontDrawing(const BFontDrawing& other);
    BFontDrawing& operator=(const BFontDrawing& other);
    virtual ~BFontDrawing();

    bool IsValid() const;
    int GetGlyphs() const;

    /// 1 for italic plus 2 for bold.
    unsigned long GetStyle() const;

    void SetColor(COLORREF colour) { m_colour = colour; }
    COLORREF GetColor() const { return m_colour; }

    /// At 72 dpi, whatever the constructor was given. Nothing changes for a size that is not a finite number above 0,
    /// in points or in pixels.
    void SetPointSize(double pointSize);
    void SetPixelSize(double pixels);
    void SetRotation(ERotation rotation);

    /// The horizontal advance and the height of the ink, in pixels.
    BSize MeasureChar(unsigned code) const;

    /// The size of one character cell on the screen, in pixels, and where the baseline lies in it.
    BSizeD GetBoxPxSize(double& baseline) const;

    /// Draws the rendered character over what `dc` shows.
    void CharOutHCenter(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const;

    /// The same by alpha blending, for a printer.
    void PrintHCenter(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const;

    /// Fills the character's outline, always in black and at the size that the constructor was given.
    void PrintHCenter2(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const;

private:
    std::shared_ptr<FT_FaceRec_> m_face;
    double m_size;
    double m_printScale = 0.08;
    ERotation m_rotation = ERotation::None;
    COLORREF m_colour = RGB(0, 0, 0);
};

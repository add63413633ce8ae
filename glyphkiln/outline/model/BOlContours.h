#pragma once

#include "glyphkiln/Export.h"
#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/BOlContour.h"
#include "glyphkiln/outline/model/TDoubleInt.h"
#include "glyphkiln/support/OwningContainers.h"

#include <windows.h>

#include <vector>

struct olcontours;
struct TTraceOption;

/// The editable outline of one glyph.
///
/// The list owns its contours; one that is put into the vector must have been made with `new`.
class GLYPHKILN_API BOlContours : public OwningVector<BOlContour>
{
public:
    int Count() const;
    void Clear();
    void Assign(const BOlContours& other);
    bool Equals(const BOlContours& other) const;

    /// Both append copies; the argument stays the caller's.
    void Add(const BOlContour& contour);
    void Add(const BOlContours& contours);

    /// Appends a copy of a contour of two nodes or more, and ignores a shorter one. Overlaps stay as they are.
    void Union(const BOlContour& contour);

    /// Where `node` is, by identity; both -1 when no contour holds it.
    void GetNodeIndex(const TOlNode* node, int& contourIndex, int& nodeIndex) const;

    void Offset(int dx, int dy);
    void Transform(const BMatrix& matrix);
    void Reverse();
    void Normalize();

    /// Makes the strokes thicker by `strength` units; quadratic segments come back as cubic ones. Changes nothing
    /// when a contour would be lost. Needs the font engine.
    void Bold(int strength);

    /// Shears by x' = x + slant * y.
    void Italic(double slant);

    /// The union of the contours' boxes, to which a box without width or height adds nothing.
    BRect GetCBox() const;
    BRect GetBBox() const;

    /// Replaces the contours by the hollow box that stands for a missing character of advance `width`.
    void CreateNotDef(int width);

    /// Replaces the contours by a glyph of `face` (an `FT_Face`) in font units. Returns the width of its control
    /// box, whose left edge goes to `left`.
    int FromGlyphIndex(void* face, unsigned glyph, int& left);

    /// Replaces the contours by a character of an installed font, in a 1000-unit em, and returns its advance width.
    /// Returns 0, with no contours, when the font has no outline for it. The font selected into `dc` stays.
    int FromWinChar(HDC dc, const wchar_t* faceName, unsigned character);

    /// Appends the contours of `outline`, which may be null. Quadratic segments stay quadratic.
    void FromOutline(const FT_Outline* outline);

    /// Fills the glyph in black, centred in a cell. `scale` is pixels per font unit; `glyphWidth` and `glyphLeft`
    /// are in font units, the rest in pixels. Nothing is printed of a glyph whose edges cross more than a million of
    /// the scan lines that `dc` shows; of a larger glyph, only what it shows goes to GDI.
    void PrintHCenter(HDC dc, double scale, int glyphWidth, int glyphLeft, int cellLeft, int cellWidth,
                      int baseline) const;

    /// Appends the contours to the document's root.
    void ToXML(BXmlDocument& document) const;

    /// Replaces the contours by those under the document's root. False when it has none.
    bool LoadXML(BXmlDocument& document);

    /// The contours' XML in a moveable block of global memory, without a terminator. The caller owns the block.
    /// Null when there are no contours, or on failure.
    void* ToGlobal() const;

    /// Replaces the contours by the tracing of a PBM, PGM, PPM or BMP file. `scale` is font units per traced
    /// pixel, so an enlarged picture gives a larger glyph; 0 makes the glyph 800 units wide. False when the file
    /// cannot be read or traced.
    bool LoadBitmapW(const TTraceOption& options, const wchar_t* path, double scale, unsigned long reserved);
    bool LoadBitmapW(const wchar_t* path, double scale, unsigned long reserved);

    /// Replaces the contours by the tracing of a raster: rows from the top, each of whole bytes, high bit first,
    /// 1 for black. The origin is its lower left corner, and `scale` is font units per pixel of that raster.
    bool LoadFromBits(const TTraceOption& options, const unsigned char* bits, int width, int height, double scale);

    /// Removes the nodes that lie nearly in line with their neighbours, as tracing leaves them.
    void OptimizeBitmap();

    /// Redraws the contours, to within a few units of a 1000-unit em, as a type designer would: with nodes at the
    /// extremes and few others, cubic curves, and lines for what is all but straight. Changes nothing when it fails.
    void Optimize();

    /// Replaces `h` and `v` by the glyph's horizontal and vertical stems, ascending, as `BOlDrawing::UpdContours`
    /// takes them. Its lowest and its highest edge count as lying in alignment zones, and get a ghost stem of 20 units
    /// where they have no real one. The outer contours may run either way round. A glyph with too many edges or stems
    /// gets none; false, with both lists empty, only when the search itself fails.
    bool AutoHinting(std::vector<TDoubleInt>& h, std::vector<TDoubleInt>& v) const;

private:
    void _FromAutotrace(const olcontours& paths, double scale, double tolerance);
};

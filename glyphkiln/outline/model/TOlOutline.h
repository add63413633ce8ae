#pragma once

#include "corelane/undo/TUndoOpera.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/Rotation.h"
#include "glyphkiln/outline/model/TDoubleInt.h"

#include <vector>

class BOlContours;
class BStr2StrMapExt;

/// One glyph in the font engine's form, with its advance width and its stem hints.
///
/// The engine must be running (`InitGlyphkiln`) for as long as the object lives; without it no outline is kept.
struct GLYPHKILN_API TOlOutline : IUndoValue
{
    FT_Outline* outline = nullptr; ///< Owned; null, or made as `NewFreeOutline` makes it.
    int advance = 0;
    std::vector<TDoubleInt> hHints;
    std::vector<TDoubleInt> vHints;

    TOlOutline() = default;
    TOlOutline(const TOlOutline& other);
    TOlOutline& operator=(const TOlOutline& other);
    ~TOlOutline() override;

    void Assign(const TOlOutline& other);

    /// Compares advance, hints, the number of contours and the points, but not which points are on the curve.
    bool Equals(const TOlOutline& other) const;

    /// Replaces everything. Quadratic segments become cubic and empty contours are left out. `outline` is null
    /// afterwards when there are more points than the engine can hold.
    void SaveContours(const BOlContours& contours, int advance, const std::vector<TDoubleInt>& hHints,
                      const std::vector<TDoubleInt>& vHints);

    /// Turns the own outline about the origin.
    void Rotate(ERotation rotation);

    /// Turns the given `FT_Outline` instead.
    void Rotate(ERotation rotation, void* outline) const;

    /// Reads a clipboard block as `BOlContours::ToGlobal` and `BOlDrawing::OutlineAllocGlobal` make it, and adds
    /// its "TSID", "GCGID" and "CID" to `attributes`. The caller deletes the result; null for a null block.
    static TOlOutline* FromGlobal(void* block, BStr2StrMapExt& attributes);

    /// A copy of an `FT_Outline`, null for null. The caller releases it with `FT_Outline_Done` and `delete`,
    /// or leaves that to a `TOlOutline`.
    static void* NewFreeOutline(void* outline);
};

#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/drawings/BOlDrawing.h"

/// The drawing of a TrueType or OpenType file.
class GLYPHKILN_API BTTFDrawing : public BOlDrawing
{
public:
    /// Tells of a failure in a warning box.
    bool LoadFile(const wchar_t* path, int face, double pointSize, int dpi) override;

    /// Always false: these fonts are loaded from files only.
    bool LoadData(const char* name, const unsigned char* data, int length, int face, double pointSize,
                  int dpi) override;

    EOlDrawingType GetType() const override;

    /// Nothing changes for a size that is not a finite number above 0.
    void SetPixelSize(double pixels);

    using BOlDrawing::GetContours;

    /// Replaces `contours` by the glyph of a character, ready for a PostScript font: in a 1000-unit em, outer
    /// contours counter-clockwise. The drawing's rotation applies and its edits do not. False without a font.
    bool GetContours(unsigned code, BOlContours& contours);

    /// The size of one glyph cell on the screen, in pixels, and where the baseline lies in it.
    BSizeD GetBoxPxSize(double& baseline) const;
};

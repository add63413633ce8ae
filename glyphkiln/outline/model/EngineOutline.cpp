/*
 * Creates, copies, measures and loads outlines in the engine's own format. New outlines and copies
 * come from `NewOutline` and belong to the caller, whereas a loaded one is borrowed from its face;
 * pass it to `CopyOutline` to keep it beyond the next load.
 */
#include "glyphkiln/outline/model/EngineOutline.h"

#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/model/Extent.h"
#include "glyphkiln/outline/model/Segment.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

void OutlineDeleter::operator()(FT_Outline* outline) const
{
    FT_Outline_Done(EngineHandle(), outline);
    delete outline;
}

UniqueOutline NewOutline(std::size_t points, std::size_t contours)
{
    // Tested while the counts are still `size_t`, before the casts below could cut them short.
    if (points > FT_OUTLINE_POINTS_MAX || contours > FT_OUTLINE_CONTOURS_MAX)
        return nullptr;
    UniqueOutline outline(new FT_Outline{});
    if (FT_Outline_New(EngineHandle(), static_cast<FT_UInt>(points), static_cast<FT_Int>(contours), outline.get()))
        return nullptr;
    return outline;
}

UniqueOutline CopyOutline(const FT_Outline* source)
{
    UniqueOutline copy = source ? NewOutline(source->n_points, source->n_contours) : nullptr;
    if (copy)
        FT_Outline_Copy(source, copy.get());
    return copy;
}

BRect GetOutlineCBox(const FT_Outline* outline)
{
    // The engine writes nothing for a null outline, so these zeros are then the result.
    FT_BBox box{};
    FT_Outline_Get_CBox(outline, &box);
    Extent extent;
    extent.Add(ToPointD({box.xMin, box.yMin}));
    extent.Add(ToPointD({box.xMax, box.yMax}));
    return extent.ToRect();
}

const FT_Outline* LoadUnscaledOutline(FT_Face face, unsigned glyph)
{
    return FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 ? &face->glyph->outline : nullptr;
}

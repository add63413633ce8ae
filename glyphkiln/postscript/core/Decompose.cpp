#include "glyphkiln/postscript/core/Decompose.h"

#include "glyphkiln/outline/model/TOlOutline.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/PathCleanup.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <exception>

namespace
{
/// Receives the engine's walk along an outline.
class OutlineWalk
{
public:
    OutlineWalk(TGlyph& glyph, double scale) : m_glyph(glyph), m_scale(scale) {}

    /// False when the engine finds the outline broken.
    bool Run(const FT_Outline& outline)
    {
        static constexpr FT_Outline_Funcs kCallbacks{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        const FT_Error error = FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &kCallbacks, this);
        if (m_failure)
            std::rethrow_exception(m_failure);
        return error == 0;
    }

private:
    PathPoint Scale(const FT_Vector* point) const { return {point->x * m_scale, point->y * m_scale}; }

    void Curve(PathPoint first, PathPoint second, PathPoint end)
    {
        PathCurveTo(m_glyph, first.x, first.y, second.x, second.y, end.x, end.y);
    }

    /// Runs one step towards `to`. A failure stops the walk, but must not unwind through the engine.
    template <typename Step>
    static int Take(void* user, const FT_Vector* to, Step step) noexcept
    {
        OutlineWalk& walk = *static_cast<OutlineWalk*>(user);
        try
        {
            const PathPoint end = walk.Scale(to);
            step(walk, end);
            walk.m_current = end;
            return 0;
        }
        catch (...)
        {
            walk.m_failure = std::current_exception();
            return FT_Err_Out_Of_Memory;
        }
    }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        return Take(user, to, [](OutlineWalk& walk, PathPoint end) {
            PathClose(walk.m_glyph);
            PathMoveTo(walk.m_glyph, end.x, end.y);
        });
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        return Take(user, to, [](OutlineWalk& walk, PathPoint end) { PathLineTo(walk.m_glyph, end.x, end.y); });
    }

    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        return Take(user, to, [&](OutlineWalk& walk, PathPoint end) {
            const PathPoint doubled = walk.Scale(control) * 2;
            walk.Curve((walk.m_current + doubled) / 3, (end + doubled) / 3, end);
        });
    }

    static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user)
    {
        return Take(user, to,
                    [&](OutlineWalk& walk, PathPoint end) { walk.Curve(walk.Scale(first), walk.Scale(second), end); });
    }

    TGlyph& m_glyph;
    double m_scale;
    PathPoint m_current;
    std::exception_ptr m_failure;
};

/// One for each segment, and a move and a close for each contour.
std::size_t CountPathEntries(const FT_Outline& outline)
{
    std::size_t count = 2 * static_cast<std::size_t>(outline.n_contours);
    bool afterConic = false;
    for (int i = 0; i < outline.n_points; ++i)
    {
        const int tag = FT_CURVE_TAG(outline.tags[i]);
        count += tag == FT_CURVE_TAG_CONIC || (tag == FT_CURVE_TAG_ON && !afterConic);
        afterConic = tag == FT_CURVE_TAG_CONIC;
    }
    // A contour that ends in a control point hides the first segment of the next one from this count.
    return count + static_cast<std::size_t>(outline.n_contours);
}

std::vector<TStem> MakeStems(const std::vector<TDoubleInt>& hints)
{
    std::vector<TStem> stems;
    for (const TDoubleInt& hint : hints)
    {
        stems.emplace_back().value = static_cast<std::int16_t>(hint.first);
        stems.emplace_back().value = static_cast<std::int16_t>(hint.second);
    }
    return stems;
}
} // namespace

void DecomposeGlyphOutline(const OutlineCore& core, const FT_Outline& outline, TGlyph& glyph)
{
    glyph.pathLength = outline.n_points;
    glyph.pool.Reserve(CountPathEntries(outline));
    const bool complete = OutlineWalk(glyph, core.outputScale).Run(outline);
    PathClose(glyph);

    if (!complete)
        WarnAboutGlyph("Can't decompose outline of glyph ", glyph, ", skipped");
    else if (outline.flags & FT_OUTLINE_REVERSE_FILL)
        ReversePath(glyph.entries);
}

void MeasureGlyph(const OutlineCore& core, const FT_Outline& outline, int advance, TGlyph& glyph)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    glyph.xMin = glyph.lsb = RoundCoordinate(box.xMin);
    glyph.yMin = RoundCoordinate(box.yMin);
    glyph.xMax = RoundCoordinate(box.xMax);
    glyph.yMax = RoundCoordinate(box.yMax);
    glyph.width = static_cast<std::int16_t>(advance);

    glyph.scaledWidth = glyph.metricAdvance = ScaleRounded(core, glyph.width);
    glyph.metricTop = ScaleRounded(core, glyph.yMax);
    glyph.metricBottom = ScaleRounded(core, -glyph.yMin);
    glyph.metricLeft = ScaleRounded(core, glyph.xMin);
    glyph.metricWidth = static_cast<std::uint16_t>(ScaleRounded(core, glyph.xMax - glyph.xMin));
    glyph.metricHeight = ScaleRounded(core, glyph.yMax - glyph.yMin);
}

void SetGlyphStems(const std::vector<TDoubleInt>& h, const std::vector<TDoubleInt>& v, TGlyph& glyph)
{
    glyph.hstems = MakeStems(h);
    glyph.vstems = MakeStems(v);
}

void SetScaledGlyphStems(const OutlineCore& core, std::vector<TDoubleInt> h, std::vector<TDoubleInt> v, TGlyph& glyph)
{
    for (std::vector<TDoubleInt>* hints : {&h, &v})
    {
        for (TDoubleInt& hint : *hints)
            hint = {ScaleRounded(core, hint.first), ScaleRounded(core, hint.second)};
    }
    SetGlyphStems(h, v, glyph);
}

void LoadEditedGlyph(const OutlineCore& core, const TOlOutline& edited, TGlyph& glyph)
{
    const FT_Outline outline = edited.outline ? *edited.outline : FT_Outline{};
    MeasureGlyph(core, outline, edited.advance, glyph);
    DecomposeGlyphOutline(core, outline, glyph);
    SetScaledGlyphStems(core, edited.hHints, edited.vHints, glyph);
}

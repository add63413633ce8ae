/*
 * Turns a black and white picture into closed paths of nodes and control points by way of potrace.
 * Both entry points choose an enlargement, build a TraceBitmap with row 0 at the bottom and pass
 * it to Trace, which converts each curve that potrace returns. The raster route also adds a white
 * margin and afterwards takes margin and enlargement out of the coordinates, while the file route
 * leaves them in enlarged pixels. A picture that cannot be loaded, held or traced gives false; a
 * picture without pixels counts as traced, with no paths.
 */
#include "glyphkiln/outline/tracing/Tracer.h"

#include "glyphkiln/outline/tracing/BitmapFile.h"

#include <algorithm>
#include <memory>
#include <new>

#include <potracelib.h>

namespace
{

constexpr int kUpscaleBelowWidth = 50;
// In pixels of the enlarged picture; the factor does not multiply it.
constexpr int kRasterMargin = 2;

// A width of 49 is enlarged and one of 50 is not. A scale below 1 counts as 1.
int UpscaleFactor(const TTraceOption& options, int width)
{
    return width < kUpscaleBelowWidth ? std::max(options.scale, 1) : 1;
}

/// The picture `isBlack(x, y)`, each pixel a block of `factor` by `factor`, inside a white margin.
/// Nothing when that is too large.
template <typename IsBlack>
std::optional<TraceBitmap> Enlarge(int width, int height, int factor, int margin, IsBlack isBlack)
{
    // The sizes are worked out in 64 bits and checked by CanHold before they are narrowed to int,
    // so a huge size is refused and cannot wrap around.
    const auto enlarged = [&](std::int64_t length) { return length * factor + 2 * margin; };
    if (width < 0 || height < 0 || !TraceBitmap::CanHold(enlarged(width), enlarged(height)))
        return std::nullopt;

    // The bitmap starts out white, so the loops fill in the picture and leave the margin as it is.
    TraceBitmap bitmap(static_cast<int>(enlarged(width)), static_cast<int>(enlarged(height)));
    for (int y = 0; y < height * factor; ++y)
        for (int x = 0; x < width * factor; ++x)
            bitmap.Set(margin + x, margin + y, isBlack(x / factor, y / factor));
    return bitmap;
}

BPointD PointOf(const potrace_dpoint_t& point)
{
    return {point.x, point.y};
}

// The curve must have at least one segment, because the start is read from the last one; Trace
// skips empty curves.
olcontour ContourOf(const potrace_curve_t& curve)
{
    constexpr int kEnd = 2;
    const int last = curve.n - 1;

    // The curve is closed, so the end point of its last segment is also the start of its first.
    olcontour path{{PointOf(curve.c[last][kEnd])}};
    for (int i = 0; i <= last; ++i)
    {
        const auto& [first, second, end] = curve.c[i];
        if (curve.tag[i] == POTRACE_CORNER)
        {
            path.push_back({PointOf(second)});
            continue;
        }
        // Set before the arrival node is appended, while `back()` is still the node that the curve
        // leaves.
        path.back().outgoing = PointOf(first);
        // The last curve returns to the first node. Appending its end would repeat that point.
        olnode& arrival = i == last ? path.front() : path.emplace_back(olnode{PointOf(end)});
        arrival.incoming = PointOf(second);
    }
    return path;
}

bool Trace(const TTraceOption& options, bool upscaled, TraceBitmap& bitmap, olcontours& out)
{
    out.clear();
    if (bitmap.IsEmpty())
        return true;

    const std::unique_ptr<potrace_param_t, decltype(&potrace_param_free)> parameters(potrace_param_default(),
                                                                                     potrace_param_free);
    if (!parameters)
        throw std::bad_alloc();
    // Where black pixels touch only at a corner, this policy prefers to join them.
    parameters->turnpolicy = POTRACE_TURNPOLICY_BLACK;
    // Pictures traced at their own size keep potrace's default corner threshold.
    if (upscaled)
        parameters->alphamax = options.alphamax;

    // This borrows the words of `bitmap`, which must stay alive and unchanged until the trace is
    // done.
    const potrace_bitmap_t picture{bitmap.Width(), bitmap.Height(), bitmap.WordsPerRow(), bitmap.Words()};
    const std::unique_ptr<potrace_state_t, decltype(&potrace_state_free)> result(
        potrace_trace(parameters.get(), &picture), potrace_state_free);
    // potrace can return a state for a trace that it did not finish, so the status is tested too.
    if (!result || result->status != POTRACE_STATUS_OK)
        return false;

    // `next` links all paths in one flat list, so holes are reached without walking the tree.
    for (const potrace_path_t* path = result->plist; path; path = path->next)
        if (path->curve.n > 0)
            out.push_back(ContourOf(path->curve));
    return true;
}

void OffsetTraceContours(olcontours& paths, const BPointD& shift)
{
    ForEachTracedPoint(paths, [&](BPointD& point) { point = point + shift; });
}

void ScaleTraceContours(olcontours& paths, double factor)
{
    ForEachTracedPoint(paths, [&](BPointD& point) { point = factor * point; });
}

} // namespace

bool TraceBitmapFile(const TTraceOption& options, olcontours& out, const wchar_t* path)
{
    std::optional<TraceBitmap> bitmap = LoadBitmapFile(path);
    if (!bitmap)
        return false;

    const int factor = UpscaleFactor(options, bitmap->Width());
    // The callback reads the old bitmap while the enlarged one is being built; the assignment
    // replaces it only afterwards. An enlargement that is too large leaves `bitmap` empty, and the
    // return below gives false.
    if (factor > 1)
        bitmap =
            Enlarge(bitmap->Width(), bitmap->Height(), factor, 0, [&](int x, int y) { return bitmap->IsBlack(x, y); });
    return bitmap && Trace(options, factor > 1, *bitmap, out);
}

bool TraceBitmapBits(const TTraceOption& options, olcontours& out, const unsigned char* bits, int width, int height,
                     bool& upscaled)
{
    const int factor = UpscaleFactor(options, width);
    upscaled = factor > 1;

    // Used even with a factor of 1, since this step also adds the margin, turns the rows over and
    // repacks the bits.
    std::optional<TraceBitmap> bitmap = Enlarge(width, height, factor, kRasterMargin, [&](int x, int y) {
        const std::size_t rowBytes = (width + 7) / 8;
        // With a width of 10 a row has 2 bytes, and x = 9 is bit 0x40 of the second. With a height
        // of 5, y = 0 reads row 4 from the top.
        return (bits[(height - 1 - y) * rowBytes + x / 8] & (0x80 >> x % 8)) != 0;
    });
    if (!bitmap || !Trace(options, upscaled, *bitmap, out))
        return false;

    // The shift must come before the division, since the margin is in enlarged pixels. At a factor
    // of 4, pixel column 3 starts at 2 + 12 = 14, and (14 - 2) / 4 gives 3 again.
    OffsetTraceContours(out, {-kRasterMargin, -kRasterMargin});
    ScaleTraceContours(out, 1.0 / factor);
    return true;
}

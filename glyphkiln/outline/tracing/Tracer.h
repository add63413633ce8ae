#pragma once

// The bridge to potrace.

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/tracing/TTraceOption.h"

#include <optional>
#include <vector>

/// A node of a traced path, in pixels, with y pointing up.
struct olnode
{
    BPointD point;
    std::optional<BPointD> incoming{};
    std::optional<BPointD> outgoing{};
};

using olcontour = std::vector<olnode>;

/// The paths of one picture, outer ones and holes alike.
struct olcontours : std::vector<olcontour>
{
};

/// The coordinates are pixels of the picture as it was traced, so enlarged ones if it was enlarged.
bool TraceBitmapFile(const TTraceOption& options, olcontours& out, const wchar_t* path);

/// `bits` are rows from the top, each of whole bytes, high bit first. The coordinates are pixels of that raster, also
/// when it was `upscaled` for tracing.
bool TraceBitmapBits(const TTraceOption& options, olcontours& out, const unsigned char* bits, int width, int height,
                     bool& upscaled);

/// Calls `visit(point)` for every node and control point.
template <typename Paths, typename Visit>
void ForEachTracedPoint(Paths& paths, Visit visit)
{
    for (auto& path : paths)
    {
        for (auto& node : path)
        {
            visit(node.point);
            if (node.incoming)
                visit(*node.incoming);
            if (node.outgoing)
                visit(*node.outgoing);
        }
    }
}

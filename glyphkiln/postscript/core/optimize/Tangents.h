#pragma once

// The plane geometry that merging entries rests on.

#include "glyphkiln/postscript/core/TPathEntry.h"

#include <optional>

/// Sets `ftg` and `rtg` of a line or a curve: the points that give its tangents, passing over those that lie on an end.
void EntryTangents(TPathEntry& entry);

/// From the entry's start into it, and from its end back into it. Both need `EntryTangents`.
PathPoint GetFrontTangent(const TPathEntry& entry);
PathPoint GetRearTangent(const TPathEntry& entry);

/// Where the front tangent of `first` meets the rear tangent of `last`: a single curve that replaces all from the one
/// to the other has its control points on the way there. None when they are parallel or point apart.
std::optional<PathPoint> CrossTangentRays(const TPathEntry& first, const TPathEntry& last);

struct PathSegment
{
    PathPoint from;
    PathPoint to;
};

/// The square of the distance to the nearest point of the segment.
double PointDistanceToSegment(const PathSegment& segment, PathPoint point);

#pragma once

// Which way a curve bends at its two ends, and keeping it so when its points are rounded. Handing one of these
// functions a curve of the other kind, rounded or not, is a bad path.

#include "glyphkiln/postscript/core/TPathEntry.h"

#include <cstdint>

/// How each end of a curve lies to its chord.
namespace CurveDir
{
inline constexpr std::uint8_t kFrontMask = 0x0F;
inline constexpr std::uint8_t kFrontBelow = 0x00;
inline constexpr std::uint8_t kFrontOn = 0x01;
inline constexpr std::uint8_t kFrontAbove = 0x02;

inline constexpr std::uint8_t kRearMask = 0xF0;
inline constexpr std::uint8_t kRearBelow = 0x00;
inline constexpr std::uint8_t kRearOn = 0x10;
inline constexpr std::uint8_t kRearAbove = 0x20;
inline constexpr std::uint8_t kRearSame = 0x30; ///< as the front

/// -1 below the chord, 0 on it, 1 above.
int Front(std::uint8_t dir);
int Rear(std::uint8_t dir);
} // namespace CurveDir

/// Slope ratios closer than this are the same.
inline constexpr double kRatioTolerance = 0.0001;

/// Whether both coordinates are below `kPathEpsilon`.
bool IsNullVector(PathPoint vector);

/// |dx| / |dy| of a vector that is not null; 1e20 for a horizontal one.
double GetTangentRatio(PathPoint tangent);

/// The direction bits of a curve that has not been rounded.
std::uint8_t fgetcvdir(const TPathEntry& curve);

/// Nudges the control points of a rounded curve until it bends as `dir` says. It may turn out to be a line.
void fixcvdir(TPathEntry& curve, std::uint8_t dir);

/// Parts a control point of a rounded curve from the end point that it lies on, or makes the curve the line that it
/// really is. Other entries are left alone.
void fixcvends(TPathEntry& curve);

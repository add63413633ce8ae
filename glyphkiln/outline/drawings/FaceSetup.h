#pragma once

// Sizing a face for display. Wherever a `dpi` is taken, one below 1 means the screen's.

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/Rotation.h"

constexpr int kPointsPerInch = 72;

/// The screen's vertical resolution as it is now.
int QueryScreenDpi();

/// The same, asked only once.
int GetScreenDpi();

/// Selects a Microsoft charmap when the engine has chosen none. A face that has none either stays without.
void EnsureCharmap(FT_Face face);

/// True for a finite number above 0: a point size, a pixel size or a scale that something can be drawn at.
bool IsSize(double value);

/// False, with nothing set, for what is not a size; false too when the engine refuses it, or there is no face.
bool SetFacePointSize(FT_Face face, double pointSize, int dpi);
bool SetFacePixelSize(FT_Face face, double pixels);

/// 0 for a face without outlines, which has no font units.
double PixelsPerFontUnit(FT_Face face, double pointSize, int dpi);

/// The cell of one glyph in pixels: an em wide and a line high before it is turned. All zero without a face.
BSizeD MeasureCell(FT_Face face, double pointSize, int dpi, ERotation rotation, double& baseline);

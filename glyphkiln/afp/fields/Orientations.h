#pragma once

// How the writers derive the metrics of the rotated orientations from the upright ones.

#include "glyphkiln/afp/FocaMetrics.h"

/// A width, and the part of it that lies above the baseline once the character is turned by 90 degrees. The caller
/// halves it, because raster sets round where outline sets truncate.
struct SplitWidth
{
    int whole = 0;
    int half = 0;
};

/// The font-wide metrics at 0 degrees, in the units of the character set.
struct UprightMetrics
{
    int maxAscender = 0;
    int maxDescender = 0;
    int maxIncrement = 0;
    int minASpace = 0;
    int minCSpace = 0;
    SplitWidth maxWidth;
    int spaceIncrement = 0;
    int emSpaceIncrement = 0;
    int figureSpaceIncrement = 0;
    int lowercaseHeight = 0;
    int capMHeight = 0;
    int underscoreWidth = 0;
    int underscorePosition = 0;
};

/// All four records, with their rotation and kerning flags.
CFocaOrientations DeriveOrientations(const UprightMetrics& font);

/// A character's metrics in one orientation. `width` and `height` are those of its box, in the units of the metrics.
/// At 90 degrees the A-space is the room below the box, and the C-space the room above it.
TCharMetrics RotateCharMetrics(const TCharMetrics& upright, SplitWidth width, int height, const UprightMetrics& font,
                               int orientation);

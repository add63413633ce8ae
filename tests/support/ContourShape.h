/*
 * Turns contours into a Shape by saving them in a local TOlOutline and passing its outline on.
 */
#pragma once

#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/TOlOutline.h"
#include "tests/support/Shapes.h"

/// Needs the library's font engine.
inline Shape ShapeOf(const BOlContours& contours)
{
    TOlOutline glyph;
    glyph.SaveContours(contours, 0, {}, {});
    return Shape(*glyph.outline);
}

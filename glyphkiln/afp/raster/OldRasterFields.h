#pragma once

// The fields of the old raster technology, X'01', where they differ from today's. They are only ever read.
// Such a set has one orientation, and no pattern map: its Font Index gives each pattern's size and place.

#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"

/// Also creates the record of the set's orientation, because this field holds the rotation and the underscore.
void ReadOldFontDescriptor(ByteSpan data, TBitmapFocaInfo& info);

FontControl ReadOldFontControl(ByteSpan data);

/// The four heights, into the first orientation record that the set has.
void ReadOldFontPosition(ByteSpan data, TBitmapFocaInfo& info);

/// A pattern without bits for each whole group.
std::vector<TCharPattern> ReadOldFontIndex(ByteSpan data, const FontControl& control);

/// Takes away the columns of a positive A-space, which the old patterns include.
void CropASpace(TCharPattern& pattern);

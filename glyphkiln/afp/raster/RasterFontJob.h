#pragma once

// What the single-byte and the double-byte raster writer are asked to make.

#include "corelane/geometry/Rounding.h"
#include "corelane/strings/BString.h"
#include "glyphkiln/afp/fields/FieldText.h"

/// What holds for all sizes. `TSaveDbBitmapParam` explains the members.
struct RasterFontOptions
{
    BString fontFile;
    int faceIndex = 0;
    unsigned long flags = 0;
    BString typeface;
    int resolution = 0;
    bool relativeMetrics = false;
    bool italic = false;
    bool designFlag40 = false;
    int weightClass = 0;
    int widthClass = 0;
    unsigned char fontUseFlags = 0;
};

struct TBitmapFontSize
{
    double pointSize = 0;
    BString codedFontPath;
    BString charSetPath;
};

struct TBitmapFontChar
{
    EbcdicName gcgid = kBlankName;
    unsigned short code = 0;
    unsigned int unicode = 0;
};

inline BString GcgidText(const TBitmapFontChar& character)
{
    return BString(FromEbcdicText(character.gcgid).c_str()).TrimRight();
}

inline int Decipoints(double pointSize)
{
    return RoundToInt(pointSize * 10);
}

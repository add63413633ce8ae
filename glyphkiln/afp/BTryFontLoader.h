#pragma once

#include "glyphkiln/afp/TCodedFontInfo.h"
#include "glyphkiln/Export.h"

/// Tells what kind of AFP font resource a file is, so that a host can choose the loader for it.
class GLYPHKILN_API BTryFontLoader
{
public:
    enum : int
    {
        kUnknown = -1, ///< Also a code page, and a file that cannot be read.
        kCodedFont = 0,
        kRasterCharSet = 1,
        kType1CharSet = 2,
        kCidKeyedCharSet = 3,
    };

    /// One of the kinds above. Only a coded font touches `info`: it sets the name (taken from the file's, when the
    /// font has none) and appends its entries to those that are there.
    static int TryParse(const wchar_t* file, TCodedFontInfo& info);
};

#pragma once

#include "glyphkiln/afp/TCodedFontInfo.h"
#include "glyphkiln/Export.h"

/// Tells what kind of AFP font resource a file is, so that a host can choose the loader for it.
class GLYPHKILN_API BTryFontLoader
{
public:
    static constexpr int kUnknown = -1; ///< Also a code page, and a file that cannot be read.
    static constexpr int kCodedFont = 0;
    static constexpr int kRasterCharSet = 1;
    static constexpr int kType1CharSet = 2;
    static constexpr int kCidKeyedCharSet = 3;

    /// One of the kinds above. Only a coded font touches `info`: it sets the name (taken from the file's, when the
    /// font has none) and appends its entries to those that are there.
    static int TryParse(const wchar_t* file, TCodedFontInfo& info);
};

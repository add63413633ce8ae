#pragma once

#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/afp/raster/RasterCharSet.h"
#include "glyphkiln/afp/raster/RasterFontJob.h"

#include <vector>

/// Makes single-byte raster fonts: for each size a coded font and a character set.
class BSBBitmapFontWriter
{
public:
    /// The code page is not written; the coded fonts only name it.
    BSBBitmapFontWriter(const TCpgUtilItem& codePage, RasterFontOptions options);

    void AddSize(double pointSize, const wchar_t* codedFontPath, const wchar_t* charSetPath);
    void AddChar(std::string_view gcgid, unsigned short code, unsigned int unicode);

    /// Stops at the first failure, with its reason in `error` (256 characters). The sizes before it are written; the
    /// size that fails leaves neither of its files.
    bool Save(char* error);

private:
    FieldWriter DraftSBCodedFontFile(const TBitmapFontSize& size) const;
    RasterCharSetFile DraftSBCharSetFile(const TBitmapFontSize& size) const;

    EbcdicName m_codePageName;
    RasterFontOptions m_options;
    std::vector<TBitmapFontSize> m_sizes;
    std::vector<TBitmapFontChar> m_characters;
};

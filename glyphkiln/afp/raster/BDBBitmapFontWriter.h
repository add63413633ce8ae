#pragma once

#include "glyphkiln/afp/codepage/TCpgUtilItem.h"
#include "glyphkiln/afp/fields/FieldWriter.h"
#include "glyphkiln/afp/ProgressReporter.h"
#include "glyphkiln/afp/raster/RasterFontJob.h"
#include "glyphkiln/afp/TCodedFontInfo.h"

#include <map>
#include <span>
#include <vector>

class SaveCommit;

/// Makes double-byte raster fonts. The high byte of a code point is its section; each size gets a character set and a
/// code page per section, and one coded font that lists them.
class BDBBitmapFontWriter
{
public:
    /// `progress` may be null.
    BDBBitmapFontWriter(TSaveProgress* progress, const TCpgUtilItem& codePage, RasterFontOptions options);

    void AddSize(double pointSize, const wchar_t* codedFontPath, const wchar_t* charSetPath);

    /// Drops a character whose section the code page's layout does not have.
    void AddChar(std::string_view gcgid, unsigned short code, unsigned int unicode);

    /// Stops at the first failure, with its reason in `error` (256 characters), and then leaves every earlier file as
    /// it was. When it is cancelled it lists the sections it has finished in the coded font of the current size, names
    /// the files written so far, and returns false without a reason.
    bool Save(char* error);

    /// Throws `FontError`.
    static void WriteCodedFontFile(const wchar_t* path, std::span<const TSectionIndex> entries);

private:
    using Section = std::vector<TBitmapFontChar>;

    bool _WriteSizes(SaveCommit& save) const;

    /// Returns the sections it has written: all of them, unless it was cancelled.
    std::vector<unsigned> WriteDBCharSetFiles(const TBitmapFontSize& size, double stagePercent, SaveCommit& save) const;
    FieldWriter DraftCodePageFile(const TBitmapFontSize& size, unsigned number, const Section& section) const;
    void WriteDBCodedFontFile(const TBitmapFontSize& size, std::span<const unsigned> sections, SaveCommit& save) const;

    ProgressReporter m_progress;
    TCpgUtilItem m_codePage;
    BString m_codePageName;
    bool m_pcLayout;
    RasterFontOptions m_options;
    std::vector<TBitmapFontSize> m_sizes;
    std::map<unsigned, Section> m_sections;
};

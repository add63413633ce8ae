#pragma once

#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"

#include <map>
#include <string>
#include <vector>

/// Reads a raster character set, and then holds it for `BBitmapChsLoader`, which documents the edits.
/// After `Parse`, `CutPatterns` and `IndexPatterns` make it ready for use.
class BBitmapChsParser : public BMoParser
{
public:
    BBitmapChsParser();
    ~BBitmapChsParser() override;

    /// Whether the fields read were those of a character set in one of the raster technologies.
    bool IsRasterCharSet() const;

    /// Gives every pattern its own bits, which are blank where the pattern data does not reach. Throws a `FontError`
    /// when they would take memory out of all proportion to the file.
    void CutPatterns();
    void IndexPatterns();

    TBitmapFocaInfo& Info() { return m_info; }
    const std::vector<TCharPattern*>& Patterns() const { return m_patterns; }
    TCharPattern* FindCharPattern(const char* name) const;

    bool RenameChar(const char* oldName, const char* newName);
    bool InsertChar(const TCharPattern* pattern, int& index);
    bool RemoveChar(const char* name);
    bool UpdateCharPattern(const char* name, const TCharPattern* pattern);
    bool UpdateThreshold(bool force);

private:
    void _OnBeginFont(const StructuredField& field);
    void _OnFontDescriptor(const StructuredField& field);
    void _OnFontControl(const StructuredField& field);
    void _OnFontOrientation(const StructuredField& field);
    void _OnFontPosition(const StructuredField& field);
    void _OnPatternMap(const StructuredField& field);
    void _OnFontIndex(const StructuredField& field);
    void _OnFontPatterns(const StructuredField& field);
    void _OnEndFont(const StructuredField& field);

    bool _IsOldTechnology() const { return m_control.technology == kTechnologyOldRaster; }
    void _ReadFontIndex(ByteSpan data);
    void _ReadOldFontIndex(ByteSpan data);
    void _Insert(std::size_t position, UniqueCharPattern pattern);

    bool m_hasBeginFont = false;
    FontControl m_control;
    int m_fontIndexCount = 0;

    // These fields may come before the Font Control, which tells whether they are in the old technology's form.
    std::optional<Bytes> m_rawDescriptor;
    std::optional<Bytes> m_rawPosition;

    TBitmapFocaInfo m_info;
    std::vector<TCharPattern*> m_patterns; ///< Owned; plain pointers because the host sees this very list.
    std::map<std::string, TCharPattern*, std::less<>> m_nameIndex;
    Bytes m_patternData;
};

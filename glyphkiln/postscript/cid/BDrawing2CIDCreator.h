#pragma once

#include "glyphkiln/postscript/cid/BCIDCreator.h"

class BCIDDrawing;
class BOutlineChsParser;

/// Writes a CID-keyed font from a CID-keyed drawing. Edited glyphs are encoded anew; the others keep their bytes, and
/// all keep their font dictionaries. The written CIDs are the glyphs' positions in the drawing.
///
/// A creator runs one of the two saves, once. Each reports a failure in `error`; a drawing without a font is one.
class BDrawing2CIDCreator final : public BCIDCreator
{
public:
    /// The drawing must outlive the creator.
    explicit BDrawing2CIDCreator(BCIDDrawing* drawing);

    /// The CIDFont resource alone.
    std::optional<TempFile> SaveCIDFont();

    /// Writes the set that `parser` holds again, around the drawing's font. The metrics are those of the set's
    /// characters, not of the glyphs. The name and the two values are the CIDFont object's.
    bool SaveCharacterSet(const wchar_t* charSetFile, const char* objectName, const BOutlineChsParser& parser,
                          int descriptorValue1, int descriptorValue2);

private:
    void GetFontDicts(BOlSubFontArray& fontDicts) override;
    const std::map<int, int>& GetCIDMap() override;
    UprightMetrics GetFontBBox() override;
    std::optional<TempFile> WriteCMap(int index, TCIDCMap& out) override;
    std::optional<TempFile> WriteType1Object(int index, std::string& name) override;
    void GetFontInfo(TPSFontInfo& info) override;
    void LoadGlyph(TGlyph& glyph, int position) override;
    void WriteGlyph(BMemStream& stream, const TGlyph& glyph) override;

    TempFile WriteRearrangedFont(int index);

    /// Null for an inserted glyph.
    const TCIDCharString* _FindCharString(int cid) const;

    BCIDDrawing* m_drawing;
    std::map<int, int> m_cidMap;
    std::vector<TGlyph> m_metricGlyphs; ///< one for each character of the set, with nothing but its metrics
    const BOutlineChsParser* m_parser = nullptr;
};

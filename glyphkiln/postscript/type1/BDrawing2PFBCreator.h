#pragma once

#include "glyphkiln/postscript/type1/BFacePFBCreator.h"

#include <map>
#include <optional>
#include <string>

class BPFBDrawing;

/// Writes a Type 1 font from a Type 1 drawing, with the drawing's edits, texts and encoding. Each operation reports a
/// failure in `error`; a drawing without a font is one.
class BDrawing2PFBCreator final : public BFacePFBCreator
{
public:
    /// The drawing must outlive the creator.
    explicit BDrawing2PFBCreator(BPFBDrawing* drawing);

    /// The font as a PFA or PFB file.
    std::optional<TempFile> ConvertDrawing(bool pfa);

    /// The same with another encoding.
    std::optional<TempFile> ExportGlyphs(const Type1Encoding& encoding, bool pfa);

    /// Writes the `loaded` character set again around the drawing's font. `names` leads from each GCGID to its glyph's
    /// name. True, with nothing written, without names or without a drawing.
    bool SaveCharacterSet(const TOutlineFocaInfo* loaded, const wchar_t* charSetFile, const char* objectText,
                          const std::map<std::string, std::string>& names);

private:
    FT_Face GetFace() const override;
    void GetFontInfo(TPSFontInfo& info) override;
    void LoadGlyph(TGlyph& glyph, int index) override;
    void GetEncoding(Type1Encoding& encoding) override;

    BPFBDrawing* m_drawing;
    std::optional<Type1Encoding> m_ownEncoding;
};

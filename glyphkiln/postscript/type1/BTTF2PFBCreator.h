#pragma once

#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/postscript/type1/BFacePFBCreator.h"

#include <string>
#include <vector>

/// Converts any font that the engine opens into a Type 1 font and the outline character set that carries it.
class BTTF2PFBCreator : public BFacePFBCreator
{
public:
    virtual ~BTTF2PFBCreator() = default;

    /// The work of `SaveType1Font`, which explains the arguments. False with the reason in `error`.
    bool Create(bool embedSource, const wchar_t* type1File, const wchar_t* fontFile, int faceIndex,
                const wchar_t* typeface, const wchar_t* objectText, const wchar_t* charSetFile, bool allGlyphs,
                unsigned char fncFlags, const std::vector<std::string>& gcgids, const std::vector<int>& codes,
                const char* const* codePage);

protected:
    FT_Face GetFace() const override { return m_face.get(); }
    void GetFontInfo(TPSFontInfo& info) override;
    void LoadGlyph(TGlyph& glyph, int index) override;
    void GetEncoding(Type1Encoding& encoding) override;
    bool LoadKerning() override;
    int GetWeightClass() override;
    bool IsItalic() override;
    void GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent) override;

private:
    /// Glyph index to name.
    using GlyphNames = std::map<int, std::string>;

    bool _OpenFace(const wchar_t* fontFile, int faceIndex);
    void _BuildGlyphList(CharSetEntries& entries, const char* const* codePage);
    void _ListAllGlyphs();
    std::vector<int> _GetFirstCharacters(int glyphCount) const;
    void _ListCharacters(const CharSetEntries& entries, const char* const* codePage);
    void _ReadCodePage(const char* const* codePage);
    void _MapLatin1();
    void _MapCodesToPlaces();
    void _MapCode(int code, int unicode, int target);

    std::string _GetGlyphName(int glyph, int code) const;
    int _FindGlyph(int unicode) const;
    int _FindGlyph(const std::string& gcgid, int unicode) const;

    UniqueFace m_face;
    std::wstring m_fontFile;
    Type1Encoding m_encoding; ///< empty for the standard one
    bool m_allGlyphs = true;
};

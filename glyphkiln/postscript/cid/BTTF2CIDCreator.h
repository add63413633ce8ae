#pragma once

#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/postscript/cid/BCIDCreator.h"
#include "glyphkiln/postscript/cid/CMapResource.h"
#include "glyphkiln/postscript/cid/ExportFolder.h"
#include "glyphkiln/postscript/cid/TSaveCIDParam.h"

/// Converts a TrueType or OpenType font into a CID-keyed font with CMaps, inside an AFP outline character set.
/// Call `_OpenFace`, then `AddCMap` for each CMap, then `Create`. Each is false with the reason in `error`.
class BTTF2CIDCreator final : public BCIDCreator
{
public:
    /// With `allGlyphs` the font has every glyph of the face, under its index. Otherwise it has the face's first four
    /// and those of the CMaps, under their ranks.
    BTTF2CIDCreator(bool allGlyphs, bool exportFiles, unsigned char fncFlags, TSaveProgress* progress);

    bool _OpenFace(const wchar_t* path, int faceIndex);

    /// Refuses a request without codes. The request must outlive the creator, which writes its codes' CIDs.
    ///
    /// The codes may come in any order: the CMap lists them in ascending order. A code listed again keeps its first
    /// entry, and the later ones are left out of the CMap; each entry still gets the CID of its own character.
    bool AddCMap(TCMapRequest* request);

    /// Refuses, before it writes anything, a code that is negative or has more than two bytes. Also false after a
    /// cancellation, which leaves `error` as it was.
    bool Create(const wchar_t* typeface, const wchar_t* charSetFile);

private:
    void GetFontDicts(BOlSubFontArray& fontDicts) override;
    const std::map<int, int>& GetCIDMap() override { return m_glyphMap; }
    std::optional<TempFile> WriteCMap(int index, TCIDCMap& out) override;
    void GetFontInfo(TPSFontInfo& info) override;
    void LoadGlyph(TGlyph& glyph, int position) override;
    bool IsItalic() override;
    int GetWeightClass() override;
    void GetUnderline(int& position, int& thickness) override;
    void GetXHeightCapHeight(int& xHeight, int& capHeight) override;
    void GetCharIncrements(int& space, int& em, int& figure) override;
    int GetDefaultWidth(int orientation) override;
    void ExportFiles(ByteSpan cidFont, SaveCommit& save) override;

    /// 0 for a character that the font lacks.
    int _GetCID(int unicode) const;

    bool _CheckCodes();

    /// Reports the progress; false when the host has cancelled.
    bool _Reach(double percent) const;

    void _ListGlyphs();
    CharSetEntries _ListCharacters();
    std::map<int, int> _MapUnicodeToCID() const;
    CMapResource _StartCMap(std::string_view name) const;
    void _WriteUnicodeCMap();

    UniqueFace m_face;
    std::wstring m_fontFile;
    bool m_allGlyphs;
    bool m_exportFiles;
    std::optional<ExportFolder> m_exports; ///< while `Create` runs with `m_exportFiles`
    std::map<int, int> m_glyphMap;         ///< the glyphs to write, each with font dictionary 0
    std::vector<TCMapRequest*> m_cmaps;
};

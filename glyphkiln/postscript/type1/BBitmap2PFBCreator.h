#pragma once

#include "glyphkiln/outline/tracing/TTraceOption.h"
#include "glyphkiln/postscript/type1/BPFBCreator.h"

#include <map>
#include <string>

class BBitmapChsLoader;
class BOlContours;
struct TBitmapFocaInfo;
struct TCharPattern;

/// Traces the patterns of a raster character set into a Type 1 font, in units of 1/1000 em.
class BBitmap2PFBCreator final : public BPFBCreator
{
public:
    /// The set must outlive the creator. `pointSize` is the size at which it prints. Throws `FontError` when the set
    /// lacks upright metrics or a resolution, or the size is not positive.
    BBitmap2PFBCreator(const BBitmapChsLoader* loader, const TTraceOption& options, double pointSize);

    /// The work of `BBitmapChsLoader::ExportPFB`. `codes` goes by GCGID. False with the reason in `error`.
    bool Export(const wchar_t* type1File, const wchar_t* charSetFile, const std::map<std::string, int>& codes);

private:
    void GetFontInfo(TPSFontInfo& info) override;
    void LoadGlyph(TGlyph& glyph, int index) override;
    void GetEncoding(Type1Encoding& encoding) override;
    int GetWeightClass() override;
    int GetWidthClass() override;
    bool IsItalic() override;
    void GetUnderline(int& position, int& thickness) override;
    void GetXHeightCapHeight(int& xHeight, int& capHeight) override;
    void GetCharIncrements(int& space, int& em, int& figure) override;
    void GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent) override;

    /// Lists the glyphs, and gives the characters that they draw.
    CharSetEntries BuildGlyphNames();
    void _Encode(const CharSetEntries& entries, const std::map<std::string, int>& codes);
    BOlContours _Trace(const TCharPattern& pattern) const;

    /// A metric value of the set, which is in pels or relative, in font units.
    int _ToUnits(int value) const;

    const BBitmapChsLoader& m_loader;
    const TBitmapFocaInfo& m_info;
    const TFocaOrientation& m_upright;
    TTraceOption m_traceOptions;
    double m_scale;                           ///< font units per pel
    std::map<int, std::string> m_glyphGcgids; ///< for each glyph that is traced, the name of its pattern
    Type1Encoding m_encoding;
};

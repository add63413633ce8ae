#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/postscript/core/OutlineCharSet.h"
#include "glyphkiln/postscript/core/OutlineFontTraits.h"
#include "glyphkiln/postscript/core/TPSFontInfo.h"
#include "glyphkiln/postscript/type1/Type1Program.h"
#include "glyphkiln/support/TempFile.h"

#include <map>
#include <optional>

class Type1Assembler;

inline constexpr const wchar_t* kTooFewCodesFailure = L"There are fewer code points than GCGIDs.";

/// The results of a conversion, which last as long as this record does.
struct Type1Files
{
    TempFile font;
    Bytes fontBytes; ///< what `font` holds
    std::optional<TempFile> afm = {};
    std::optional<TempFile> pfm = {};
};

/// The base of the Type 1 font creators: all of a conversion that does not depend on where the glyphs come from.
///
/// A creator serves one conversion. Its subclass names the glyphs in `core.glyphList` (see `AddGlyph`) and fills
/// `codeMap`; `Convert` then asks it for the font's values and for each glyph. Texts and glyph names are made safe
/// here.
class BPFBCreator : public OutlineFontTraits
{
public:
    BPFBCreator() = default;
    BPFBCreator(const BPFBCreator&) = delete;
    BPFBCreator& operator=(const BPFBCreator&) = delete;

    /// Writes the font and, `withMetrics`, its AFM and PFM files. On failure nothing, with the reason in `error`.
    /// The PFM file alone may be missing from a success: for want of glyphs, or with the reason in `error`.
    virtual std::optional<Type1Files> Convert(bool withMetrics);

    /// After `Convert`: writes the AFP outline character set that carries `fontFile`, and keeps an earlier one as
    /// ".bak". `loaded` is the set being saved again, or null. Sorts the entries. False with the reason in `error`.
    virtual bool CreateCharacterSet(const wchar_t* fontFile, const wchar_t* charSetFile, const wchar_t* typeface,
                                    const TOutlineFocaInfo* loaded, const wchar_t* objectText, CharSetEntries& entries);

    OutlineCore core;
    bool pfaOutput = false;
    bool standardEncoding = true; ///< what the AFM file calls the encoding
    TPSFontInfo fontInfo;
    std::map<unsigned char, int> codeMap; ///< code to place in the glyph list, for the PFM file's widths
    unsigned char fncFlags = 0;           ///< font use flags for the character set
    BString error = L"";

protected:
    ~BPFBCreator() = default;

    /// The names and texts of a conversion for the host.
    struct OutputRequest
    {
        const wchar_t* type1File = nullptr; ///< gets ".afm" and ".pfm" files beside it; null or empty for none
        const wchar_t* charSetFile = nullptr;
        const wchar_t* typeface = nullptr;
        const wchar_t* objectText = nullptr;
        const wchar_t* embeddedFile = nullptr; ///< a Type 1 font to deliver in place of the converted one
    };

    /// Converts, and writes the character set and the Type 1 files, keeping earlier ones as ".bak". No file is replaced
    /// before all have been written. False with the reason in `error`.
    bool WriteOutputs(const OutputRequest& request, CharSetEntries& entries);

    virtual void GetFontInfo(TPSFontInfo& info) = 0;

    /// Fills in the metrics, the path and the stems of `glyph`, which is number `index` of the list. The path lasts
    /// only until the glyph has been written.
    virtual void LoadGlyph(TGlyph& glyph, int index) = 0;

    /// By the glyphs' `name`. Left empty, the font has the standard encoding.
    virtual void GetEncoding(Type1Encoding& encoding);

    /// The work of `Convert`, once the font's values are known. Throws `FontError`.
    virtual Type1Files WriteFontFiles(bool withMetrics);

    /// Returns the number of subroutines printed.
    virtual int WriteHintSubrs(int glyph, int firstSubr);
    virtual void WriteGlyph(int glyph, Type1Assembler& assembler);

    /// Calls `AddKernPair` for each pair; false when the font has no kerning.
    virtual bool LoadKerning();

    /// For the PFM file, in 1/1000 em.
    virtual void GetExtTextMetrics(int& capHeight, int& xHeight, int& ascent, int& descent);

private:
    Type1Encoding _GetWrittenEncoding();
    Bytes _AssembleProgram(const Type1Encoding& encoding);
    void _PrepareGlyph(int index);
    TempFile _WriteAfm(const Type1Encoding& encoding);
    std::optional<TempFile> _WritePfm();
    void _WriteCharacterSet(FieldWriter& file, ByteSpan program, const OutputRequest& request,
                            const TOutlineFocaInfo* loaded, CharSetEntries& entries);
};

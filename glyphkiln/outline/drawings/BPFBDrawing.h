#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/drawings/BOlDrawing.h"
#include "glyphkiln/outline/readers/FontHeaders.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TType1Private;

/// The drawing of a Type 1 font, PFB or PFA.
///
/// A glyph has an index, which never changes and which all drawing and editing go by, and a position in the list of
/// names, which shifts as glyphs are inserted and removed. A null name is an empty one, and no glyph has that.
class GLYPHKILN_API BPFBDrawing : public BOlDrawing
{
public:
    enum : int
    {
        kEncodingSize = 256
    };

    BPFBDrawing();
    ~BPFBDrawing() override;

    /// `name` is not used. Glyphs that share a name are listed as "a", "a_1", "a_2" and so on.
    bool LoadData(const char* name, const unsigned char* data, int length, int face, double pointSize,
                  int dpi) override;
    EOlDrawingType GetType() const override;
    void HCenterGlyph(HDC dc, int x, int w, int y, const char* glyphName) override;
    void HCenterGlyph(HDC dc, int x, int w, int y, int glyph) override;
    void PrintHCenter(HDC dc, int x, int w, int y, int glyph) override;
    int GetGlyphs() const override;
    BAnsiStr GetGlyphName(int glyph) const override;

    /// Writes a PFA when the extension is ".pfa", else a PFB. An unmodified font that keeps its form is written byte
    /// for byte. A failure leaves an earlier file untouched; `error` gets the reason, except for an empty path.
    virtual bool Save(const wchar_t* path, wchar_t* error);

    /// `Save`, with an encoding that gives each of `codes` the glyph at the same place of `glyphNames`. All glyphs are
    /// written, and the drawing keeps its own encoding, which is also used when there is no such pair.
    bool ExportPFB(const std::vector<int>& codes, const std::vector<std::string>& glyphNames, const wchar_t* path,
                   wchar_t* error);

    /// Print a glyph centred in `box`, with its baseline at `ratio` of the height (see `GetAscenderRatio`). Nothing
    /// when that place lies beyond the coordinates that GDI takes.
    void PrintHCenter(HDC dc, const BRectD& box, double ratio, const char* name);
    void PrintHCenter(HDC dc, const BRectD& box, double ratio, int glyph);

    // Font information. The setters leave the modified flag alone: set it when the text is to be saved.

    BAnsiStr GetFontName() const { return m_header.fontName; }
    BAnsiStr GetFullName() const { return m_header.fullName; }
    BAnsiStr GetFamilyName() const { return m_header.familyName; }
    BAnsiStr GetFontVersion() const { return m_header.version; }
    BAnsiStr GetNotice() const { return m_header.notice; }
    BAnsiStr GetWeight() const { return m_header.weight; }
    void SetFontName(const char* text);
    void SetFullName(const char* text);
    void SetFamilyName(const char* text);
    void SetFontVersion(const char* text);
    void SetNotice(const char* text);
    void SetWeight(const char* text);
    double GetItalicAngle() const { return m_header.italicAngle; }
    bool IsFixedPitch() const { return m_header.fixedPitch; }
    int GetUniqueID() const { return m_header.uniqueID; }
    bool IsPFA() const { return m_isPFA; }

    /// All of the header, with the texts and the encoding as they have been edited.
    const TType1Header& GetHeader() const { return m_header; }

    // Glyphs. An edit sets the modified flag, and leaves the encoding as it is.

    const std::vector<std::string>& GetGlyphNames() const { return m_glyphNames; }

    /// -1 when there is no such glyph.
    int GetGlyphIndexFromName(const char* name) const;

    /// The name at a position of the list; empty outside it.
    BAnsiStr GetGlyphNameFromMyIndex(int position) const;

    /// False when there is no glyph `oldName`, or when `newName` is empty or taken.
    bool RenameGlyph(const char* oldName, const char* newName);

    /// ".notdef" cannot be removed.
    bool RemoveGlyph(const char* name);

    /// Adds a glyph with a copy of `outline` (null: of glyph 0). A negative `position` means the end, the first one
    /// stays ".notdef"'s, and the one taken is written back. False when the name is empty or taken, or without a font.
    bool InsertGlyph(int& position, const char* name, const TOlOutline* outline);

    /// Whether the name is not empty and has only characters from "!" to "z" other than slash and backslash.
    static bool CheckGlyphName(const char* name);

    // The font's own encoding array, whose codes are called hex codes.

    /// The name of a predefined encoding; empty when the font has an array.
    BString GetEncodingName() const;
    bool IsStandardEncoding() const;
    bool CanHexCodes() const { return !m_header.encoding.empty(); }
    int GetHexCodeCount() const { return static_cast<int>(m_header.encoding.size()); }

    /// Empty when the code has no glyph.
    BAnsiStr GetGlyphFromHexCode(int code) const;

    /// The smallest code of the glyph, or -1.
    int GetHexCode(const char* name) const;

    void BuildHexGlyphs(BString names[kEncodingSize]) const;

    /// Gives the code a glyph, or takes it away for an empty name. True, with the modified flag set, when that changed
    /// anything.
    bool RenameHexGlyph(int code, const char* name);

    // PostScript's StandardEncoding.

    /// Null where the encoding has ".notdef".
    static void GetStandardEncodingArray(const char* names[kEncodingSize]);

    /// 0 for a name that is not in the encoding. Both ASCII quotes count as their codes.
    static unsigned GetUnicode(const char* glyphName);

    /// The index of the glyph that the encoding gives for `code`, or -1.
    int GetStdEncodingGlyph(int code) const;

    /// How many of the encoding's glyphs the font has.
    int GetStdHexCodeCount() const;

protected:
    bool _GetFreeHints(unsigned glyph, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints) override;

private:
    friend class BDrawing2PFBCreator;

    void _Reset();
    void _ListGlyphs(const std::vector<std::string>& engineNames);
    bool _IsFreeName(const char* name) const;

    bool m_isPFA = false;
    TType1Header m_header;
    std::vector<std::string> m_glyphNames;
    std::map<std::string, int> m_glyphIndices;
    int m_nextGlyphIndex = 0;
    std::unique_ptr<TType1Private> m_private; // Never null. Its charstrings are in the order of the glyph indices.
};

#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "glyphkiln/outline/drawings/BOlDrawing.h"
#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"

#include <string>
#include <vector>

/// The drawing of a CID-keyed PostScript font (a CIDFont resource with Type 1 charstrings).
///
/// A glyph's index is its CID, which never changes while the font is loaded; its position in the list of CIDs shifts
/// as glyphs are inserted and removed. Saving numbers the CIDs anew by position, and leaves it to the host to bring
/// the CMaps into line.
///
/// Neither the setters nor `InsertGlyph` and `RemoveGlyph` set the modified flag: set it when the edit is to be saved.
class GLYPHKILN_API BCIDDrawing : public BOlDrawing
{
public:
    /// `name` is not used. The texts and the sub-fonts stay empty until `EnsureLoadGlyphData`.
    bool LoadData(const char* name, const unsigned char* data, int length, int face, double pointSize,
                  int dpi) override;
    EOlDrawingType GetType() const override;
    using BOlDrawing::HCenterGlyph;
    void HCenterGlyph(HDC dc, int x, int w, int y, int cid) override;
    int GetGlyphs() const override;

    /// Writes the CIDFont resource; an unmodified one byte for byte. A failure leaves an earlier file untouched, with
    /// the reason in `error`.
    virtual bool Save(const wchar_t* path, wchar_t* error);

    /// The inherited form prints the font's own glyph, even when that has been edited.
    using BOlDrawing::PrintHCenter;

    /// Prints a glyph as edited, centred in `box`, with its baseline at `ratio` of the height (see `GetAscenderRatio`).
    /// Nothing when that place lies beyond the coordinates that GDI takes.
    void PrintHCenter(HDC dc, const BRectD& box, double ratio, int cid);

    /// Reads the header, the sub-fonts and the charstrings, unless that has been done. Asking for a glyph's contours
    /// and saving do so too. A text that has been set is kept.
    void EnsureLoadGlyphData();

    /// Once the glyph data are read: the entries of the header, each as "line N: key value", whose values are not
    /// integers defined as they stand, though the glyph data are found by them (offsets, byte counts, counts, lenIV).
    /// With any, no charstring is read, and the drawing is not saved again but byte for byte.
    const std::vector<std::string>& GetUnreadableEntries() const { return m_unreadable; }

    /// Likewise the entries that a new save would not write as the font has them; a drawing with any is not saved
    /// again but byte for byte.
    const std::vector<std::string>& GetUnkeptEntries() const { return m_unkept; }

    const std::vector<int>& GetCIDs() const { return m_cids; }
    BOlSubFontArray& GetSubFonts() { return m_subFonts; }
    const BOlSubFontArray& GetSubFonts() const { return m_subFonts; }

    /// The charstrings of the font as it was loaded, by CID; they point into the drawing. One that does not lie within
    /// the font is empty, and the list ends early where the font's map does.
    const std::vector<TCIDCharString>& GetCharStrings() const { return m_charStrings; }

    /// -1 for a position outside the list, and for a CID that is not in it.
    int GetCIDFromIndex(int position) const;
    int GetIndexFromCID(int cid) const;

    /// Position 0 cannot be removed.
    bool RemoveGlyph(int position);

    /// Adds a glyph with a new CID and a copy of `outline` (null: of CID 0). A negative `position` means the end, the
    /// first one stays CID 0's, and the one taken is written back. False without a font.
    bool InsertGlyph(int& position, const TOlOutline* outline);

    BAnsiStr GetFontName() const { return m_header.fontName; }
    BAnsiStr GetFullName() const { return m_header.fullName; }
    BAnsiStr GetNotice() const { return m_header.notice; }
    BAnsiStr GetFontVersion() const { return m_header.version; }
    void SetFontName(const char* text) { _SetText(&TCIDFontHeader::fontName, text); }
    void SetFullName(const char* text) { _SetText(&TCIDFontHeader::fullName, text); }
    void SetNotice(const char* text) { _SetText(&TCIDFontHeader::notice, text); }
    void SetFontVersion(const char* text) { _SetText(&TCIDFontHeader::version, text); }

    /// These may be null when empty, and are valid until the header is read or the texts are set.
    const char* GetRegistry() const { return m_header.registry; }
    const char* GetOrdering() const { return m_header.ordering; }
    const char* GetSupplement() const { return m_header.supplement; }
    void SetSysInfo(const char* registry, const char* ordering, const char* supplement);

    /// All of the header, with the texts as they have been set.
    const TCIDFontHeader& GetHeader() const { return m_header; }

protected:
    bool _GetFreeHints(unsigned cid, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints) override;

private:
    using HeaderText = BAnsiStr TCIDFontHeader::*;

    void _Reset();
    void _SetText(HeaderText field, const char* text);

    std::vector<int> m_cids;
    int m_nextCID = 0;
    bool m_glyphDataRead = false;
    BOlSubFontArray m_subFonts;
    std::vector<TCIDCharString> m_charStrings;
    TCIDFontHeader m_header;
    std::vector<std::string> m_unreadable;
    std::vector<std::string> m_unkept;
    std::vector<HeaderText> m_textsSetEarly; // Set by the host before the header was read.
};

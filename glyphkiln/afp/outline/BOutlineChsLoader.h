#pragma once

#include "glyphkiln/afp/BChsLoader.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/Export.h"

#include <vector>

class BCIDDrawing;
class BOutlineChsParser;
class BPFBDrawing;
class BStrArray;
struct TCIDCMap;
struct TEmbeddedFont;

/// An AFP outline character set, which carries a Type 1 font or a CID-keyed one.
///
/// The loader edits the list of characters. For the glyphs, load `GetOlFileData` into a `BPFBDrawing` or a
/// `BCIDDrawing`, edit that, and hand it to the save. Until `Load` has succeeded every operation gives its empty
/// result. Destroy the loader before `DestroyGlyphkiln`: it may hold drawings.
///
/// Characters go by their GCGIDs, which keep the blanks that pad them to eight characters in the file. A character's
/// technology name is its glyph name, or its CID as a text. All records handed out are the loader's.
///
/// A saved set keeps the font-wide metrics of the loaded one, and widens them only where its characters reach further.
class GLYPHKILN_API BOutlineChsLoader : public BChsLoader
{
public:
    explicit BOutlineChsLoader(const wchar_t* file) : BChsLoader(file) {}

    /// True at once when the set is loaded. A failure leaves it unloaded, with the reason in `error`, which holds
    /// `kLoadErrorCapacity` (8,192) characters. A CMap or a Type 1 component that cannot be read is no failure; it is
    /// reported in a warning box.
    bool Load(wchar_t* error);

    /// Whether the set carries a Type 1 font.
    bool IsPFB() const;
    const TOutlineFocaInfo& GetFocaInfo() const;

    // Characters

    /// Null when there is none.
    const TOutlineCharPat* FindCharPattern(const char* gcgid) const;
    const TOutlineCharPat* FindCharPattern(const wchar_t* gcgid) const;
    bool GCGIDExists(const wchar_t* gcgid) const;

    /// Appends those of a Type 1 set in the order of its name map, those of a CID-keyed set in ascending order, and
    /// then the inserted ones.
    void GetGCGIDs(BStrArray& out) const;

    /// Takes over a record made with `new`. False, and the record stays the caller's, when its GCGID is taken.
    bool InsertChar(TOutlineCharPat* pattern);

    /// Adds a character without metrics. Nine characters of the GCGID are kept; `techName` may be null.
    bool InsertChar(const wchar_t* gcgid, const char* techName);

    bool RemoveChar(const char* gcgid);
    bool RemoveChar(const wchar_t* gcgid);

    /// Changes the GCGID, the technology name or both. False when a text is empty, when the new GCGID is another
    /// character's, or when nothing would change.
    bool RenameChar(const wchar_t* oldGcgid, const wchar_t* newGcgid, const char* techName);

    // The embedded font

    /// The file of the Type 1 font or of the CIDFont; null and 0 once it has been released.
    const unsigned char* GetOlFileData(int& length) const;
    void ReleaseOlFileData();

    /// The Type 1 object's name, without a folder.
    BString GetPFBDesc();

    /// False, with everything zero, unless the set is of that kind.
    bool GetPFBInfo(int& length, int& checksum, const char** name) const;
    bool GetCIDInfo(int& length, int& checksum, const char** name, int& descriptorByte, int& value1, int& value2) const;

    /// The CIDFont object's name.
    BString GetCIDDesc();

    /// Does nothing unless the set is CID-keyed, and leaves the modified flag alone. The values have 16 bits.
    void SetCIDInfo(const char* name, int value1, int value2);

    // The other objects of a CID-keyed set

    /// Primary CMaps first.
    const std::vector<TCIDCMap*>& GetCMapArray() const;
    const std::vector<TPFBFNG*>& GetCIDPFBs() const;

    /// The first object with exactly that name, or null.
    const TCIDCMap* FindCMap(const char* name) const;
    const TPFBFNG* FindPFB(const char* name) const;

    // Saving. A failure leaves an earlier file untouched, with the reason in `error`.

    /// Writes the characters with the font of `drawing`, which also gives their metrics. A character whose glyph the
    /// drawing lacks gets ".notdef". Without a drawing or without characters nothing is written, and that is no
    /// failure. An earlier file is kept as ".bak".
    bool SavePFBFoca(BPFBDrawing* drawing, const wchar_t* file, wchar_t* error);

    /// Writes the characters with the metrics that they have, the font of `drawing`, the CMaps as they now are, and the
    /// Type 1 components from their drawings. No backup is made.
    ///
    /// The font's CIDs are numbered anew by position, but the CMaps are not: after inserting or removing glyphs, bring
    /// them into line first (`TCIDCMap::SetCodeCID`). A CMap is written with codes of two bytes, so that one with a
    /// code outside 0 to 0xFFFF fails the save.
    bool SaveCIDFoca(BCIDDrawing* drawing, const wchar_t* file, wchar_t* error);

private:
    /// Null unless the set is loaded.
    BOutlineChsParser* _Reader() const;

    /// Null unless the set is of that technology.
    TEmbeddedFont* _Font(unsigned char technology) const;
};

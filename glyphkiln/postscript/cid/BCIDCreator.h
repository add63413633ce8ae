#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/ProgressReporter.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/postscript/cid/CharStringEncoder.h"
#include "glyphkiln/postscript/cid/CIDFontResource.h"
#include "glyphkiln/postscript/core/OutlineCharSet.h"
#include "glyphkiln/postscript/core/OutlineFontTraits.h"
#include "glyphkiln/support/TempFile.h"

#include <map>
#include <optional>

class SaveCommit;

/// The base of the CID-keyed font creators: all of a conversion that does not depend on where the glyphs come from.
///
/// A creator serves one conversion. Its subclass lists the glyphs in `core.glyphList`, where a glyph's place is its
/// CID; `WriteCIDFont` then asks it for the font's values and for each glyph. A glyph keeps its metrics, but its path
/// only until it is written. The protected operations report a failure by throwing `FontError`.
class BCIDCreator : public OutlineFontTraits
{
public:
    /// The creator raises the percentage and watches `cancel`; the state is left to the caller.
    explicit BCIDCreator(TSaveProgress* progress = nullptr) : m_progress(progress) {}
    BCIDCreator(const BCIDCreator&) = delete;
    BCIDCreator& operator=(const BCIDCreator&) = delete;
    virtual ~BCIDCreator() = default;

    /// Each text that is neither null nor empty replaces the creator's, cut to 33 characters.
    void SetCIDSystemInfo(const char* registry, const char* ordering, const char* supplement);

    /// The CIDFont resource. Nothing after a cancellation, and after a failure, whose reason is in `error`.
    virtual std::optional<TempFile> WriteCIDFont();

    /// After `WriteCIDFont`: writes the AFP outline character set that carries `cidFontFile`, and as many CMaps and
    /// Type 1 components as the counts say. Sorts the entries. False with the reason in `error`; an earlier
    /// `charSetFile` is then untouched.
    ///
    /// @param typeface    Null or empty for that of `loaded`.
    /// @param loaded      The set being saved again, or null.
    /// @param objectName  Of the CIDFont object; null or empty for the font's name.
    /// @param descriptorValue1, descriptorValue2  Of that object; unless positive, the greatest ascender and the em.
    virtual bool WriteCharacterSet(const wchar_t* cidFontFile, const wchar_t* charSetFile, const wchar_t* typeface,
                                   int cmapCount, int type1Count, CharSetEntries& entries,
                                   const TOutlineFocaInfo* loaded, const char* objectName, int descriptorValue1,
                                   int descriptorValue2);

    OutlineCore core;
    BString error = L"";
    TPSFontInfo fontInfo;
    unsigned char fncFlags = 0; ///< font use flags for the character set
    CIDSystemInfo systemInfo{"Owner", "XX1", "0"};

protected:
    /// Appends the font dictionaries.
    virtual void GetFontDicts(BOlSubFontArray& fontDicts) = 0;

    /// From the `glyphIndex` of every listed glyph to its font dictionary.
    virtual const std::map<int, int>& GetCIDMap() = 0;

    /// The extremes of the character metrics (see `MeasureExtremes`).
    virtual UprightMetrics GetFontBBox();

    /// One CMap, with its object's name and descriptor in `out`; nothing when there is nothing to carry.
    virtual std::optional<TempFile> WriteCMap(int index, TCIDCMap& out);

    /// The same for a Type 1 component.
    virtual std::optional<TempFile> WriteType1Object(int index, std::string& name);

    virtual void GetFontInfo(TPSFontInfo& info) = 0;

    /// Fills in the metrics, the path and the stems of `glyph`, which is at `position` in the list.
    virtual void LoadGlyph(TGlyph& glyph, int position) = 0;

    /// Appends the glyph's charstring, encrypted as its font dictionary demands.
    virtual void WriteGlyph(BMemStream& stream, const TGlyph& glyph);

    /// The nominal character increment, in 1/1000 em.
    virtual int GetDefaultWidth(int orientation);

    /// Called when the character set is complete on the disk, before it is added to its save: files added here take
    /// their names with it, or none does.
    virtual void ExportFiles(ByteSpan cidFont, SaveCommit& save);

    /// Raises the percentage to `percent`; it never falls.
    void _ReportProgress(double percent) const;
    bool _IsCancelled() const { return m_progress.IsCancelled(); }

    /// Lists one more glyph.
    void _AddGlyph(int glyphIndex, int number);

    static TempFile _StoreCMap(std::string_view text, const wchar_t* name);

private:
    struct EmbeddedFile;

    bool _ConvertGlyphs(CIDGlyphData& data);
    void _EmbedCMaps(int count, std::vector<EmbeddedFile>& files);
    void _EmbedType1Objects(int count, std::vector<EmbeddedFile>& files);
    CFocaOrientations _DescribeOrientations(UprightMetrics font, const TOutlineFocaInfo* loaded);

    ProgressReporter m_progress;
    BOlSubFontArray m_fontDicts;
    CharStringEncoder m_encoder;
};

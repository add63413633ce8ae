#pragma once

#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/afp/fields/OutlineFields.h"
#include "glyphkiln/afp/outline/TOutlineFocaInfo.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/support/OwningContainers.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The Type 1 font or the CIDFont that an outline character set carries.
struct TEmbeddedFont
{
    Bytes data;
    int length = 0; ///< Stays when the data is released.
    int checksum = 0;
    BAnsiStr name;
    FontObjectDescriptor descriptor; ///< Of a CIDFont.
};

/// Reads an outline character set, and then holds it for `BOutlineChsLoader`, which documents the edits.
/// After `Parse`, `ResolveObjects` makes it ready for use.
class BOutlineChsParser : public BMoParser
{
public:
    struct CharacterDeleter
    {
        void operator()(TOutlineCharPat* character) const;
    };

    struct IndexedCharacter
    {
        std::unique_ptr<TOutlineCharPat, CharacterDeleter> record;
        bool listed = false;
    };

    using NameIndex = std::map<std::string, IndexedCharacter, std::less<>>;

    BOutlineChsParser();
    ~BOutlineChsParser() override;

    /// Reads the CMaps and loads the Type 1 components; one that is faulty is reported in a warning box. False when
    /// the fields were not those of an outline character set. Throws a `FontError` when the set is damaged.
    bool ResolveObjects();

    bool IsType1() const { return m_control.technology == kTechnologyType1; }
    bool IsCidKeyed() const { return m_control.technology == kTechnologyCidKeyed; }

    TOutlineFocaInfo& Info() { return m_info; }
    const TOutlineFocaInfo& Info() const { return m_info; }
    TEmbeddedFont& Font() { return m_font; }
    const TEmbeddedFont& Font() const { return m_font; }

    /// Primary CMaps first.
    const std::vector<TCIDCMap*>& CMaps() const { return m_cmaps; }
    const TCIDCMap* FindCMap(const char* name) const;

    /// Each has a drawing, which is not valid when its font did not load.
    const std::vector<TPFBFNG*>& Components() const { return m_components; }
    const TPFBFNG* FindPFB(const char* name) const;

    /// Of a Type 1 set those of the name map, in its order; of a CID-keyed set all, in the order of their GCGIDs.
    /// Inserted ones follow.
    const std::vector<TOutlineCharPat*>& Characters() const { return m_characters; }

    /// All characters by GCGID, also those that the name map leaves out.
    const NameIndex& Index() const { return m_nameIndex; }
    TOutlineCharPat* FindCharPattern(const char* gcgid) const;

    /// Takes the record over when the result is true.
    bool InsertChar(TOutlineCharPat* pattern);
    bool InsertChar(const char* gcgid, const char* techName);
    bool RemoveChar(const char* gcgid);
    bool RenameChar(const char* oldGcgid, const char* newGcgid, const char* techName);

private:
    /// An object whose data is still arriving.
    struct PendingObject
    {
        FontObjectHeader header;
        Bytes data;
    };

    void _OnBeginFont(const StructuredField& field);
    void _OnFontDescriptor(const StructuredField& field);
    void _OnFontControl(const StructuredField& field);
    void _OnFontOrientation(const StructuredField& field);
    void _OnFontPosition(const StructuredField& field);
    void _OnFontIndex(const StructuredField& field);
    void _OnFontNameMap(const StructuredField& field);
    void _OnFontPatterns(const StructuredField& field);
    void _OnEndFont(const StructuredField& field);

    IndexedCharacter& _FindOrAdd(std::string_view gcgid);
    void _List(IndexedCharacter& character);
    void _ApplyNameMap(const FontNameMap& map);

    void _KeepObject(PendingObject object);
    void _ReadCMaps();
    [[noreturn]] void _ThrowDamaged() const;

    bool m_hasBeginFont = false;
    FontControl m_control;
    int m_fontIndexCount = 0;
    Bytes m_nameMapData;
    std::optional<PendingObject> m_pending;
    bool m_hasFont = false;

    TOutlineFocaInfo m_info;
    TEmbeddedFont m_font;
    OwningVector<TCIDCMap> m_cmaps;
    OwningVector<TPFBFNG> m_components;
    NameIndex m_nameIndex;
    std::vector<TOutlineCharPat*> m_characters; ///< Owned by the index.
};

/*
 * Builds an outline character set from the fields of its file, then keeps it as an editable list.
 * The handlers store description, metrics and names as fields arrive; the name map and the
 * embedded font objects may span several fields and are gathered until their announced size is
 * reached. `ResolveObjects` must follow the parse: it refuses foreign or half-read sets, lists the
 * characters of a CID-keyed set, and reads the CMaps and components. `m_nameIndex` owns the
 * character records by GCGID, while `m_characters` only points to the listed ones, so an edit has
 * to keep both in step.
 */
#include "glyphkiln/afp/outline/BOutlineChsParser.h"

#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/fields/BeginField.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr double kComponentPointSize = 10;

/// One line of a CMap can stand for thousands of codes, so the size of a file is no bound on the memory that it takes.
constexpr std::size_t kMaxCodesOfAllCMaps = 8 * std::size_t{TCIDCMap::kMaxCodes};

/// A copy from `new[]`, with a terminator.
template <class Char>
Char* NewCopy(ByteSpan bytes)
{
    // The `()` zeroes the array, so the one extra element is the terminator, and an empty span
    // still gives a valid empty text.
    Char* copy = new Char[bytes.size() + 1]();
    std::ranges::copy(bytes, copy);
    return copy;
}

void SetTechName(TOutlineCharPat& character, std::string_view name)
{
    // The new copy is made before the old array is freed, so `name` may be a view of the record's
    // own text.
    delete[] std::exchange(character.name, NewCopy<char>(AsBytes(name)));
}

std::string_view ViewOf(const char* text)
{
    // A `std::string_view` must not be built from a null pointer, so null counts as empty text.
    return text ? text : "";
}

/// A GCGID as a record can hold it.
std::string KeptGcgid(std::string_view gcgid)
{
    // The field has ten characters, one of them for the terminator: "ABCDEFGHIJKL" is kept as
    // "ABCDEFGHI". Index keys are cut the same way, so that key and record agree.
    return std::string(gcgid.substr(0, sizeof TOutlineCharPat::gcgid - 1));
}

/// Adds to `data` as much of `more` as it lacks of `size`; true when it has that size then.
bool Gather(Bytes& data, ByteSpan more, std::uint64_t size)
{
    // With 80 bytes held of 100 and 50 arriving, 20 are taken and the other 30 are ignored. The
    // `min` keeps the unsigned subtraction from wrapping when `data` is already longer than
    // `size`.
    const ByteSpan taken = ByteReader(more).Take(size - std::min<std::uint64_t>(size, data.size()));
    data.insert(data.end(), taken.begin(), taken.end());
    return data.size() >= size;
}

template <class Object, class NameOf>
const Object* FindByName(const std::vector<Object*>& objects, std::string_view name, NameOf nameOf)
{
    // The first match in list order wins. An empty name finds nothing, even if an object has no
    // name.
    const auto found = std::ranges::find(objects, name, nameOf);
    return name.empty() || found == objects.end() ? nullptr : *found;
}

void ApplyControl(const FontControl& control, TOutlineFocaInfo& info)
{
    info.patternTechnology = static_cast<unsigned char>(control.technology);
    info.fontUseFlags = control.fontUseFlags;
    info.xUnitBase = control.xUnitBase;
    info.yUnitBase = control.yUnitBase;
    info.xUnitsPerUnitBase = control.xUnitsPerUnitBase;
    info.yUnitsPerUnitBase = control.yUnitsPerUnitBase;
    info.maxBoxWidth = control.maxBoxWidth;
    info.maxBoxHeight = control.maxBoxHeight;
    info.fniGroupLength = control.fniGroupLength;
    info.patternAlignment = control.patternAlignment;
    info.rasterDataCount = static_cast<unsigned>(control.rasterDataCount);
    info.fnpGroupLength = control.fnpGroupLength;
    info.fnmGroupLength = control.fnmGroupLength;
    // Only the x values of the shape resolution are kept, as the description has one pair for both
    // directions.
    info.shapeResolutionUnitBase = control.xShapeResolutionUnitBase;
    info.shapeResolutionUnits = control.xShapeResolutionUnits;
    info.outlineDataCount = static_cast<unsigned>(control.outlineDataCount);
    info.fnnGroupLength = control.fnnGroupLength;
    info.fnnDataCount = static_cast<unsigned>(control.fnnDataCount);
    info.fnnMapCount = control.fnnMapCount;
}

// The header must have a descriptor, which is read here unchecked; `_KeepObject` has tested it
// before the call. `dataLength` leaves out the terminator that `NewCopy` adds.
void FillCMap(TCIDCMap& cmap, const FontObjectHeader& header, ByteSpan data)
{
    cmap.dataLength = static_cast<int>(data.size());
    cmap.data.reset(NewCopy<char>(data));
    cmap.checksum = static_cast<int>(header.checksum);
    cmap.objectName = header.name.c_str();
    cmap.precedence = static_cast<std::uint8_t>(header.descriptor->precedence);
    cmap.descriptorByte = static_cast<std::uint8_t>(header.descriptor->linkage);
    cmap.descriptorKind = static_cast<std::uint8_t>(header.descriptor->writingDirection);
    cmap.descriptorValue1 = static_cast<std::uint16_t>(header.descriptor->value1);
    cmap.descriptorValue2 = static_cast<std::uint16_t>(header.descriptor->value2);
}

// `data` and `name` are plain arrays that the record does not free itself: `LoadComponent` frees
// the data, and the parser's destructor whatever is left.
void FillComponent(TPFBFNG& component, const FontObjectHeader& header, ByteSpan data)
{
    component.length = static_cast<int>(data.size());
    component.data = NewCopy<unsigned char>(data);
    component.checksum = static_cast<int>(header.checksum);
    component.name = NewCopy<char>(AsBytes(header.name));
}

// A problem here only shows a box, and the CMap stays in the list. Content is taken over only
// after a successful parse, but what was not read is reported either way.
void ReadCMap(TCIDCMap& cmap)
{
    BCMapLoader loader;
    wchar_t error[kErrorTextCapacity];
    if (!loader.Parse(cmap.data.get(), cmap.dataLength, error))
        WarningBox(nullptr, L"%s", error);
    else if (!cmap.TakeContent(loader))
        WarningBox(nullptr, L"The CMap '%s' has too many codes, some were left out.",
                   BString(cmap.objectName.GetString()).cx_str());
    if (const BString notRead = cmap.DescribeNotRead(); !notRead.IsEmpty())
        WarningBox(nullptr, L"%s", notRead.cx_str());
}

void LoadComponent(TPFBFNG& component)
{
    constexpr int kScreenDpi = 0;
    // The new drawing is stored before it loads, and it stays when loading fails, so a component
    // that has been through here has a drawing, though perhaps not a valid one.
    delete std::exchange(component.drawing, new BPFBDrawing);
    if (!component.drawing->LoadData(component.name, component.data, component.length, 0, kComponentPointSize,
                                     kScreenDpi))
        WarningBox(nullptr, L"%s", component.drawing->GetLastError());
    // The font bytes are freed whether or not the drawing could load them; `length` still tells
    // their number.
    delete[] std::exchange(component.data, nullptr);
}

} // namespace

// `name` has to come from `new[]` and the record from `new`, which also binds callers that hand a
// record to `InsertChar`.
void BOutlineChsParser::CharacterDeleter::operator()(TOutlineCharPat* character) const
{
    delete[] character->name;
    delete character;
}

BOutlineChsParser::BOutlineChsParser()
{
    // The handlers depend on the order of the fields: the index, the name map and the patterns use
    // lengths, counts and the technology from the font control, and the index also needs the
    // orientation bits.
    Register(FieldId::BeginFont, &BOutlineChsParser::_OnBeginFont);
    Register(FieldId::FontDescriptor, &BOutlineChsParser::_OnFontDescriptor);
    Register(FieldId::FontControl, &BOutlineChsParser::_OnFontControl);
    Register(FieldId::FontOrientation, &BOutlineChsParser::_OnFontOrientation);
    Register(FieldId::FontPosition, &BOutlineChsParser::_OnFontPosition);
    Register(FieldId::FontIndex, &BOutlineChsParser::_OnFontIndex);
    Register(FieldId::FontNameMap, &BOutlineChsParser::_OnFontNameMap);
    Register(FieldId::FontPatterns, &BOutlineChsParser::_OnFontPatterns);
    Register(FieldId::EndFont, &BOutlineChsParser::_OnEndFont);
}

// The body runs before the members are destroyed, so the components still exist while their arrays
// and drawings are freed.
BOutlineChsParser::~BOutlineChsParser()
{
    for (const TPFBFNG* component : m_components)
    {
        delete component->drawing;
        delete[] component->name;
        delete[] component->data;
    }
}

// Reading

void BOutlineChsParser::_OnBeginFont(const StructuredField& field)
{
    m_hasBeginFont = true;
    ApplyBeginFont(field.data, m_info);
}

void BOutlineChsParser::_OnFontDescriptor(const StructuredField& field)
{
    ApplyDescriptor(ReadFontDescriptor(field.data), m_info);
}

void BOutlineChsParser::_OnFontControl(const StructuredField& field)
{
    // `IsType1` and `IsCidKeyed` look at `m_control`, so it must be set first. With another
    // technology reading stops, and `ResolveObjects` later gives false.
    m_control = ReadFontControl(field.data);
    if (IsType1() || IsCidKeyed())
        ApplyControl(m_control, m_info);
    else
        Stop();
}

void BOutlineChsParser::_OnFontOrientation(const StructuredField& field)
{
    CFocaOrientations records;
    // Bits are added and only the records present are moved, so a further field adds orientations
    // without clearing earlier ones.
    m_info.orientationBits |= ReadFontOrientation(field.data, records);
    for (int i = 0; i < kOrientationCount; ++i)
    {
        if (records[i])
            m_info.orientations[i] = std::move(records[i]);
    }
}

void BOutlineChsParser::_OnFontPosition(const StructuredField& field)
{
    ReadFontPosition(field.data, m_info.orientations);
}

void BOutlineChsParser::_OnFontIndex(const StructuredField& field)
{
    // Indexes beyond the last orientation are ignored, which keeps `metrics[orientation]` within
    // its array.
    if (m_fontIndexCount == kOrientationCount)
        return;

    const int orientation = OrientationOfFontIndex(m_fontIndexCount, m_info.orientationBits);
    for (const FontIndexEntry& entry : ReadFontIndex(field.data, m_control.fniGroupLength))
        _FindOrAdd(FromEbcdicText(entry.gcgid)).record->metrics[orientation] = entry.metrics;
    // A field with flags set does not end its index, so the next field goes on filling the same
    // orientation.
    if (field.flags == 0)
        ++m_fontIndexCount;
}

void BOutlineChsParser::_OnFontNameMap(const StructuredField& field)
{
    // A count of 0 means that no name map is expected. Otherwise nothing is applied until all its
    // bytes have arrived.
    if (m_control.fnnDataCount == 0 || !Gather(m_nameMapData, field.data, m_control.fnnDataCount))
        return;

    // The larger number is the limit: a map count of 0 with 300 characters indexed allows 300
    // entries.
    const std::size_t maxEntries = std::max<std::size_t>(m_control.fnnMapCount, m_nameIndex.size());
    // The exchange empties the buffer, so bytes still in it at the end show `ResolveObjects` that
    // a map was cut short.
    _ApplyNameMap(ReadFontNameMap(std::exchange(m_nameMapData, {}), m_control.fnnGroupLength, maxEntries));
}

void BOutlineChsParser::_ApplyNameMap(const FontNameMap& map)
{
    // An unexpected format is only reported; the entries are applied all the same.
    if (IsCidKeyed() && map.nameFormat != kNameFormatCids)
        WarningBox(nullptr, L"This version does not support the character ID format(=0x%02X)", map.nameFormat);
    if (IsType1() && map.nameFormat != kNameFormatGlyphNames)
        WarningBox(nullptr, L"The version does not support the character ID format(=0x%02X)", map.nameFormat);

    for (const NameMapEntry& entry : map.entries)
    {
        IndexedCharacter& character = _FindOrAdd(FromEbcdicText(entry.gcgid));
        if (!entry.name.empty())
            SetTechName(*character.record, entry.name);
        // Type 1 characters are listed here to keep the order of the map. Those of a CID-keyed set
        // wait for `ResolveObjects`, which lists them sorted.
        if (IsType1())
            _List(character);
    }
}

void BOutlineChsParser::_OnFontPatterns(const StructuredField& field)
{
    ByteSpan content = field.data;
    if (!m_pending)
    {
        // A Type 1 set takes a single font, and later pattern data is skipped; a CID-keyed set
        // takes objects for as long as they come.
        const bool expectsObject = IsCidKeyed() || (IsType1() && !m_hasFont);
        // An empty field counts as padding too, since 0 zeros equal a size of 0. The test applies
        // only between objects, because zeros inside one are data.
        const bool isPadding = std::ranges::count(content, 0) == std::ssize(content);
        if (!expectsObject || isPadding)
            return;

        const std::optional<FontObjectStart> start = ReadFontObjectStart(content, IsCidKeyed());
        if (!start)
            _ThrowDamaged();
        m_pending = PendingObject{start->header, {}};
        content = start->content;
    }

    // Bytes beyond the object's size are dropped. Clearing `m_pending` lets the next field start a
    // new object.
    if (Gather(m_pending->data, content, m_pending->header.fileSize))
        _KeepObject(*std::exchange(m_pending, std::nullopt));
}

void BOutlineChsParser::_KeepObject(PendingObject object)
{
    const FontObjectHeader& header = object.header;
    // An object without a descriptor is kept as the main font, just like a CIDFont. Objects of
    // other types than those named here are dropped.
    if (!header.descriptor || header.descriptor->type == FontObjectType::CidFont)
    {
        m_font = {std::move(object.data), static_cast<int>(header.fileSize), static_cast<int>(header.checksum),
                  BAnsiStr(header.name.c_str()), header.descriptor.value_or(FontObjectDescriptor())};
        m_hasFont = true;
    }
    else if (header.descriptor->type == FontObjectType::CMap)
    {
        FillCMap(m_cmaps.Emplace(), header, object.data);
    }
    else if (header.descriptor->type == FontObjectType::Type1Component)
    {
        FillComponent(m_components.Emplace(), header, object.data);
    }
}

void BOutlineChsParser::_OnEndFont(const StructuredField&)
{
    Stop();
}

bool BOutlineChsParser::ResolveObjects()
{
    // False means that this is no outline character set, while a set that is one but incomplete
    // throws below.
    if (!m_hasBeginFont || !(IsType1() || IsCidKeyed()))
        return false;

    // Without its name map, a Type 1 set would be saved again with every character as ".notdef".
    const bool lacksNames = IsType1() && m_characters.empty() && !m_nameMapData.empty();
    // An object still pending means that the file ended, or reading stopped, before all its bytes
    // came.
    if (m_pending || lacksNames)
        _ThrowDamaged();

    if (IsCidKeyed())
    {
        // The index is a sorted map, so this lists the characters by ascending GCGID.
        for (auto& [gcgid, character] : m_nameIndex)
            _List(character);
    }
    _ReadCMaps();
    for (TPFBFNG* component : m_components)
        LoadComponent(*component);
    return true;
}

void BOutlineChsParser::_ReadCMaps()
{
    // The stable form keeps the file's order within the primary CMaps and within the others.
    std::ranges::stable_partition(m_cmaps, &TCIDCMap::IsPrimary);

    std::size_t codeCount = 0;
    for (TCIDCMap* cmap : m_cmaps)
    {
        ReadCMap(*cmap);
        // The total is checked after each CMap, so at most one is read past the limit. Unlike a
        // faulty CMap, too many codes fail the whole load.
        codeCount += cmap->codeToCID.size() + cmap->componentCodes.size();
        if (codeCount > kMaxCodesOfAllCMaps)
            throw FontError::Format(L"The CMaps of the character set file '%s' have too many codes.",
                                    FileName().cx_str());
    }
}

void BOutlineChsParser::_ThrowDamaged() const
{
    throw FontError::Format(L"The font data of the character set file '%s' is incomplete.", FileName().cx_str());
}

// Finding and editing

const TCIDCMap* BOutlineChsParser::FindCMap(const char* name) const
{
    return FindByName(m_cmaps, ViewOf(name), [](const TCIDCMap* cmap) { return cmap->objectName.View(); });
}

const TPFBFNG* BOutlineChsParser::FindPFB(const char* name) const
{
    return FindByName(m_components, ViewOf(name), [](const TPFBFNG* component) { return ViewOf(component->name); });
}

TOutlineCharPat* BOutlineChsParser::FindCharPattern(const char* gcgid) const
{
    const auto found = m_nameIndex.find(ViewOf(gcgid));
    // An empty GCGID is never found, even if the index has one. Characters that are not listed are
    // found as well.
    return found == m_nameIndex.end() || found->first.empty() ? nullptr : found->second.record.get();
}

bool BOutlineChsParser::InsertChar(TOutlineCharPat* pattern)
{
    if (!pattern)
        return false;
    // When the key exists, `try_emplace` changes nothing, so the record is still the caller's on
    // false. The GCGID also counts as taken when its character is not listed.
    const auto [entry, isNew] = m_nameIndex.try_emplace(KeptGcgid(FixedText(pattern->gcgid)));
    if (!isNew)
        return false;

    // The record gets the text of the key, so that later lookups by `gcgid` hit the same entry.
    SetFixedText(pattern->gcgid, entry->first);
    entry->second.record.reset(pattern);
    _List(entry->second);
    return true;
}

bool BOutlineChsParser::InsertChar(const char* gcgid, const char* techName)
{
    const std::string kept = KeptGcgid(ViewOf(gcgid));
    // This test must come first, because `_FindOrAdd` would return the existing character and its
    // name would be overwritten.
    if (m_nameIndex.contains(kept))
        return false;

    IndexedCharacter& character = _FindOrAdd(kept);
    if (techName)
        SetTechName(*character.record, techName);
    _List(character);
    return true;
}

bool BOutlineChsParser::RemoveChar(const char* gcgid)
{
    TOutlineCharPat* character = FindCharPattern(gcgid);
    if (!character)
        return false;

    // The list lets go of the pointer first, since erasing the index entry frees the record.
    std::erase(m_characters, character);
    // This lookup cannot fail: `FindCharPattern` has just found the same text, which also rules
    // out null.
    m_nameIndex.erase(m_nameIndex.find(std::string_view(gcgid)));
    return true;
}

bool BOutlineChsParser::RenameChar(const char* oldGcgid, const char* newGcgid, const char* techName)
{
    TOutlineCharPat* character = FindCharPattern(oldGcgid);
    const std::string kept = KeptGcgid(ViewOf(newGcgid));
    if (!character || kept.empty() || ViewOf(techName).empty())
        return false;

    if (kept != oldGcgid)
    {
        if (m_nameIndex.contains(kept))
            return false;
        // Moving the map node changes the key without touching the record, so its pointer in
        // `m_characters` and its place in the list stay good.
        auto entry = m_nameIndex.extract(oldGcgid);
        entry.key() = kept;
        m_nameIndex.insert(std::move(entry));
        SetFixedText(character->gcgid, kept);
    }
    else if (ViewOf(character->name) == techName)
    {
        return false;
    }

    // The host may have passed the record's own text, and may go on using it.
    if (ViewOf(character->name) != techName)
        SetTechName(*character, techName);
    return true;
}

BOutlineChsParser::IndexedCharacter& BOutlineChsParser::_FindOrAdd(std::string_view gcgid)
{
    // `[]` makes an empty entry for a new GCGID. Metrics and names thus meet in one record,
    // whichever arrives first.
    IndexedCharacter& character = m_nameIndex[std::string(gcgid)];
    if (!character.record)
    {
        character.record.reset(new TOutlineCharPat);
        SetFixedText(character.record->gcgid, gcgid);
    }
    return character;
}

void BOutlineChsParser::_List(IndexedCharacter& character)
{
    // A GCGID that the name map has twice is listed once, at its first place.
    if (!std::exchange(character.listed, true))
        m_characters.push_back(character.record.get());
}

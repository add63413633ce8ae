/*
 * Gives callers access to a parsed outline character set and forwards their edits to the parser.
 * Load fills a new BOutlineChsParser and stores it in `m_reader` only when everything has
 * succeeded, so a failed load leaves no half-read set behind. The other methods test IsLoaded
 * before they touch the parser, directly or through GetFocaInfo, and otherwise answer with null,
 * false or something empty. Pointers and references they return lead into the parser's own data.
 */
#include "glyphkiln/afp/outline/BOutlineChsLoader.h"

#include "corelane/strings/BStrArray.h"
#include "glyphkiln/afp/outline/BOutlineChsParser.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

namespace
{

// Sets the outputs in either case, to 0 and null without a font. The name points into the font's
// own string, so a later SetCIDInfo may invalidate it. `name` itself may be null.
bool DescribeFont(const TEmbeddedFont* font, int& length, int& checksum, const char** name)
{
    length = font ? font->length : 0;
    checksum = font ? font->checksum : 0;
    if (name)
        *name = font ? font->name.GetString() : nullptr;
    return font != nullptr;
}

} // namespace

bool BOutlineChsLoader::Load(wchar_t* error)
{
    CopyErrorText(error, L"");
    // A second call does not parse again, so edits made since the first one stay.
    if (IsLoaded())
        return true;

    try
    {
        auto reader = std::make_shared<BOutlineChsParser>();
        _Parse(*reader);
        if (!reader->ResolveObjects())
            throw _NotACharSet(*reader);
        // A set that states no name is called after its file. This has to come before the move
        // below, which empties `reader`.
        if (reader->Info().name[0] == L'\0')
            SetFixedText(reader->Info().name, _NameFromFile().View());
        m_reader = std::move(reader);
    }
    catch (const FontError& failure)
    {
        // Only a FontError becomes a message; other exceptions, such as a failed allocation, go on
        // to the caller.
        CopyErrorText(error, failure.Message(), kLoadErrorCapacity);
    }
    return IsLoaded();
}

bool BOutlineChsLoader::IsPFB() const
{
    return IsLoaded() && _Reader()->IsType1();
}

const TOutlineFocaInfo& BOutlineChsLoader::GetFocaInfo() const
{
    // Static, because the function returns a reference that must outlive the call.
    static const TOutlineFocaInfo kNoInfo;
    return IsLoaded() ? _Reader()->Info() : kNoInfo;
}

// Characters

const TOutlineCharPat* BOutlineChsLoader::FindCharPattern(const char* gcgid) const
{
    return IsLoaded() ? _Reader()->FindCharPattern(gcgid) : nullptr;
}

const TOutlineCharPat* BOutlineChsLoader::FindCharPattern(const wchar_t* gcgid) const
{
    // The converted string is a temporary that lives until the lookup has returned.
    return FindCharPattern(BAnsiStr(gcgid).GetString());
}

bool BOutlineChsLoader::GCGIDExists(const wchar_t* gcgid) const
{
    return FindCharPattern(gcgid) != nullptr;
}

void BOutlineChsLoader::GetGCGIDs(BStrArray& out) const
{
    if (!IsLoaded())
        return;
    for (const TOutlineCharPat* character : _Reader()->Characters())
    {
        // Characters with an empty identifier are left out, so the list may be shorter than the
        // parser's.
        if (character->gcgid[0] != '\0')
            out.Add(BString(character->gcgid));
    }
}

bool BOutlineChsLoader::InsertChar(TOutlineCharPat* pattern)
{
    // The order of the operands matters: without a loaded set, neither the parser nor _NoteEdit is
    // reached.
    return IsLoaded() && _NoteEdit(_Reader()->InsertChar(pattern));
}

bool BOutlineChsLoader::InsertChar(const wchar_t* gcgid, const char* techName)
{
    return IsLoaded() && _NoteEdit(_Reader()->InsertChar(BAnsiStr(gcgid), techName));
}

bool BOutlineChsLoader::RemoveChar(const char* gcgid)
{
    return IsLoaded() && _NoteEdit(_Reader()->RemoveChar(gcgid));
}

bool BOutlineChsLoader::RemoveChar(const wchar_t* gcgid)
{
    return RemoveChar(BAnsiStr(gcgid).GetString());
}

bool BOutlineChsLoader::RenameChar(const wchar_t* oldGcgid, const wchar_t* newGcgid, const char* techName)
{
    return IsLoaded() && _NoteEdit(_Reader()->RenameChar(BAnsiStr(oldGcgid), BAnsiStr(newGcgid), techName));
}

// The embedded font

const unsigned char* BOutlineChsLoader::GetOlFileData(int& length) const
{
    const ByteSpan data = IsLoaded() ? _Reader()->Font().data : ByteSpan();
    length = static_cast<int>(data.size());
    return data.empty() ? nullptr : data.data();
}

void BOutlineChsLoader::ReleaseOlFileData()
{
    // Ends the validity of pointers from GetOlFileData, which then returns null and length 0. The
    // font's `length` is a field of its own, so GetPFBInfo and GetCIDInfo still report it.
    if (IsLoaded())
        _Reader()->Font().data = Bytes();
}

BString BOutlineChsLoader::GetPFBDesc()
{
    const TEmbeddedFont* font = _Font(kTechnologyType1);
    if (!font)
        return BString();

    // In a double-byte code page a backslash may be the second half of a character, so the search is in wide text.
    const BString path(font->name.GetString());
    // A slash counts only if there is no backslash: "C:\fonts\a.pfb" and "fonts/a.pfb" both give
    // "a.pfb".
    std::size_t separator = path.View().rfind(L'\\');
    if (separator == std::wstring_view::npos)
        separator = path.View().rfind(L'/');
    return separator == std::wstring_view::npos ? path : BString(path.View().substr(separator + 1));
}

BString BOutlineChsLoader::GetCIDDesc()
{
    const TEmbeddedFont* font = _Font(kTechnologyCidKeyed);
    return font ? BString(font->name.GetString()) : BString();
}

bool BOutlineChsLoader::GetPFBInfo(int& length, int& checksum, const char** name) const
{
    return DescribeFont(_Font(kTechnologyType1), length, checksum, name);
}

bool BOutlineChsLoader::GetCIDInfo(int& length, int& checksum, const char** name, int& descriptorByte, int& value1,
                                   int& value2) const
{
    const TEmbeddedFont* font = _Font(kTechnologyCidKeyed);
    // A default descriptor stands in when there is no CID-keyed font, so the outputs are always
    // set.
    const FontObjectDescriptor descriptor = font ? font->descriptor : FontObjectDescriptor();
    descriptorByte = descriptor.precedence;
    value1 = descriptor.value1;
    value2 = descriptor.value2;
    return DescribeFont(font, length, checksum, name);
}

void BOutlineChsLoader::SetCIDInfo(const char* name, int value1, int value2)
{
    if (TEmbeddedFont* font = _Font(kTechnologyCidKeyed))
    {
        font->name = name ? BAnsiStr(name) : BAnsiStr();
        // The descriptor holds 16 bits for each value, so higher bits are cut off: 65537 becomes
        // 1.
        font->descriptor.value1 = static_cast<std::uint16_t>(value1);
        font->descriptor.value2 = static_cast<std::uint16_t>(value2);
    }
}

// The other objects

const std::vector<TCIDCMap*>& BOutlineChsLoader::GetCMapArray() const
{
    static const std::vector<TCIDCMap*> kNoCMaps;
    return IsLoaded() ? _Reader()->CMaps() : kNoCMaps;
}

const std::vector<TPFBFNG*>& BOutlineChsLoader::GetCIDPFBs() const
{
    static const std::vector<TPFBFNG*> kNoComponents;
    return IsLoaded() ? _Reader()->Components() : kNoComponents;
}

const TCIDCMap* BOutlineChsLoader::FindCMap(const char* name) const
{
    return IsLoaded() ? _Reader()->FindCMap(name) : nullptr;
}

const TPFBFNG* BOutlineChsLoader::FindPFB(const char* name) const
{
    return IsLoaded() ? _Reader()->FindPFB(name) : nullptr;
}

// The cast relies on Load, which stores a BOutlineChsParser in `m_reader`. Callers make sure first
// that a set is loaded.
BOutlineChsParser* BOutlineChsLoader::_Reader() const
{
    return static_cast<BOutlineChsParser*>(m_reader.get());
}

TEmbeddedFont* BOutlineChsLoader::_Font(unsigned char technology) const
{
    // Without a loaded set this compares with the default info, so the default `patternTechnology`
    // must differ from both technologies asked for here; otherwise the parser would be used before
    // there is one.
    return GetFocaInfo().patternTechnology == technology ? &_Reader()->Font() : nullptr;
}

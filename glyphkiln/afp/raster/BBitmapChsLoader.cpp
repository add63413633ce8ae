/*
 * Reads a raster character set from its file when it is first needed, and passes queries, edits
 * and saves on to the parser that then holds it. `Load` hands a failure back as text, while
 * operations that load on demand go through `_EnsureLoad`, which shows it in a warning box and
 * leaves them with an empty result. Both rest on `_Load`, which stores the parser only once it is
 * complete. Edits report their outcome through `_NoteEdit`.
 */
#include "glyphkiln/afp/raster/BBitmapChsLoader.h"

#include "corelane/strings/BStrArray.h"
#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/raster/BBitmapChsParser.h"
#include "glyphkiln/afp/raster/CharSetSave.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>

bool BBitmapChsLoader::Load(wchar_t* error)
{
    // Cleared first, so that no earlier reason is left in the buffer after a success.
    CopyErrorText(error, L"");
    try
    {
        _Load();
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message(), kLoadErrorCapacity);
    }
    return IsLoaded();
}

bool BBitmapChsLoader::ReleaseLoader()
{
    // Edits live only in the reader, so a modified set is not released.
    if (IsModified() || !IsLoaded())
        return false;
    // The next access reads the file again. Records handed out before belong to the reader and
    // must not be used after this.
    m_reader.reset();
    return true;
}

const TBitmapFocaInfo& BBitmapChsLoader::GetFocaInfo() const
{
    // The result is a reference, so a failed load needs an object that outlives the call.
    static const TBitmapFocaInfo kNoInfo;
    return _EnsureLoad() ? _Reader().Info() : kNoInfo;
}

const std::vector<TCharPattern*>& BBitmapChsLoader::GetCharPatterns() const
{
    static const std::vector<TCharPattern*> kNoPatterns;
    return _EnsureLoad() ? _Reader().Patterns() : kNoPatterns;
}

const TCharPattern* BBitmapChsLoader::GetFirstPattern() const
{
    const auto& patterns = GetCharPatterns();
    return patterns.empty() ? nullptr : patterns.front();
}

void BBitmapChsLoader::GetCharArray(BStrArray& names) const
{
    for (const TCharPattern* pattern : GetCharPatterns())
        names.Add(BString(pattern->name));
}

const TCharPattern* BBitmapChsLoader::FindCharPattern(const char* name) const
{
    return _EnsureLoad() ? _Reader().FindCharPattern(name) : nullptr;
}

const TCharPattern* BBitmapChsLoader::FindCharPattern(const wchar_t* name) const
{
    return FindCharPattern(BAnsiStr(name).GetString());
}

bool BBitmapChsLoader::GCGIDExists(const wchar_t* name) const
{
    // Null and empty names are answered without loading the file.
    return name && *name && FindCharPattern(name);
}

int BBitmapChsLoader::FindIndex(const wchar_t* name)
{
    const BAnsiStr gcgid(name);
    const auto& patterns = GetCharPatterns();
    // The position is the one in `GetCharPatterns`, counted from 0, so an insertion or removal can
    // make it stale.
    const auto found = std::ranges::find_if(patterns, [&](const TCharPattern* p) { return gcgid.Equals(p->name); });
    return found == patterns.end() ? -1 : static_cast<int>(found - patterns.begin());
}

bool BBitmapChsLoader::RenameChar(const wchar_t* oldName, const wchar_t* newName)
{
    return _EnsureLoad() && _NoteEdit(_Reader().RenameChar(BAnsiStr(oldName), BAnsiStr(newName)));
}

bool BBitmapChsLoader::InsertChar(int& index, const TCharPattern* pattern)
{
    return _EnsureLoad() && _NoteEdit(_Reader().InsertChar(pattern, index));
}

bool BBitmapChsLoader::RemoveChar(const char* name)
{
    return _EnsureLoad() && _NoteEdit(_Reader().RemoveChar(name));
}

bool BBitmapChsLoader::RemoveChar(const wchar_t* name)
{
    return RemoveChar(BAnsiStr(name).GetString());
}

bool BBitmapChsLoader::UpdateCharPattern(const wchar_t* name, const TCharPattern* pattern)
{
    return IsLoaded() && _NoteEdit(_Reader().UpdateCharPattern(BAnsiStr(name), pattern));
}

bool BBitmapChsLoader::UpdateThreshold(bool force)
{
    return _EnsureLoad() && _NoteEdit(_Reader().UpdateThreshold(force));
}

bool BBitmapChsLoader::SaveCharSet(const wchar_t* file, const TBitmapFocaInfo* info, wchar_t* error) const
{
    if (!_EnsureLoad())
        return false;

    CopyErrorText(error, L"");
    try
    {
        // Without `info` the set's own description is written. The patterns come from the reader,
        // with the edits made so far.
        SaveRasterCharSet(file, info ? *info : _Reader().Info(), _Reader().Patterns());
        return true;
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message());
        return false;
    }
}

void BBitmapChsLoader::_Load() const
{
    // Reading again would replace the reader and lose its edits.
    if (IsLoaded())
        return;

    // The parser stays local until the end, so an exception at any step leaves the set unloaded
    // and a later call can try again.
    auto reader = std::make_shared<BBitmapChsParser>();
    _Parse(*reader);
    if (!reader->IsRasterCharSet())
        throw _NotACharSet(*reader);

    if (reader->Info().name[0] == L'\0')
    {
        const BString name = _NameFromFile();
        // The name ends at the first dot: "ABC.V1.chs" gives "ABC". Without a dot `find` gives
        // `npos`, and the whole name is taken.
        SetFixedText(reader->Info().name, name.View().substr(0, name.View().find(L'.')));
    }
    reader->CutPatterns();
    reader->IndexPatterns();
    m_reader = std::move(reader);
}

bool BBitmapChsLoader::_EnsureLoad() const
{
    try
    {
        _Load();
    }
    catch (const FontError& failure)
    {
        // A failed load is not remembered, so each further access tries again and shows the box
        // again.
        WarningBox(nullptr, L"%s", failure.Message());
    }
    return IsLoaded();
}

BBitmapChsParser& BBitmapChsLoader::_Reader() const
{
    // Call this only when the set is loaded, as `m_reader` is dereferenced unchecked. The cast
    // holds because `_Load` stores a `BBitmapChsParser`.
    return static_cast<BBitmapChsParser&>(*m_reader);
}

#pragma once

#include "glyphkiln/afp/BChsLoader.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/Export.h"

#include <string>
#include <vector>

class BBitmapChsParser;
class BStrArray;

/// An AFP raster character set, to be shown, edited and saved.
///
/// The file is read when an operation first needs it. If that fails, the reason is shown in a warning box and the
/// operation gives its empty result; call `Load` first to get the reason as a text instead.
///
/// Characters go by their GCGIDs, which keep the blanks that pad them to eight characters in the file. The patterns
/// handed out are the loader's, and last until they are removed or replaced, or the set is released.
class GLYPHKILN_API BBitmapChsLoader : public BChsLoader
{
public:
    explicit BBitmapChsLoader(const wchar_t* file) : BChsLoader(file) {}

    /// True at once when the set is loaded. A failure leaves it unloaded, with the reason in `error`, which holds
    /// `kLoadErrorCapacity` (8,192) characters.
    bool Load(wchar_t* error);

    /// Lets go of the loaded set. False when there is none, or when it is marked as modified.
    bool ReleaseLoader();

    const TBitmapFocaInfo& GetFocaInfo() const;

    /// In the order of the file's pattern map.
    const std::vector<TCharPattern*>& GetCharPatterns() const;
    const TCharPattern* GetFirstPattern() const;

    /// Appends the names of the patterns, in their order.
    void GetCharArray(BStrArray& names) const;

    /// Null when there is none. Of several patterns with one name this finds the last.
    const TCharPattern* FindCharPattern(const char* name) const;
    const TCharPattern* FindCharPattern(const wchar_t* name) const;
    bool GCGIDExists(const wchar_t* name) const;

    /// The position of the first pattern with that name, or -1.
    int FindIndex(const wchar_t* name);

    /// False when the new name, of which nine characters are kept, is taken.
    bool RenameChar(const wchar_t* oldName, const wchar_t* newName);

    /// Inserts a copy before `index`; false when its name is taken. With an index outside the list the copy is
    /// appended, and `index` becomes the new number of patterns: one more than the copy's position.
    bool InsertChar(int& index, const TCharPattern* pattern);

    bool RemoveChar(const char* name);
    bool RemoveChar(const wchar_t* name);

    /// Replaces a character by a copy of `pattern`, under the name that it had. False while the set is not loaded.
    bool UpdateCharPattern(const wchar_t* name, const TCharPattern* pattern);

    /// Recomputes the font-wide extremes from the patterns, and tells whether any changed. Without `force` those that
    /// the set marks as uniform stay. The maximum box becomes the size in pels, not one less as a file has it.
    bool UpdateThreshold(bool force);

    /// Writes the patterns as a character set that `info` describes: as a rule `GetFocaInfo`, or an edited copy.
    /// Unless `info` marks the box as uniform, the extremes in its orientation records are first brought up to date.
    /// A failure leaves an earlier file untouched; `error` gets the reason, except when the set cannot be loaded.
    bool SaveCharSet(const wchar_t* file, const TBitmapFocaInfo* info, wchar_t* error) const;

    /// Traces the patterns into a Type 1 font, and writes the outline character set that carries it. An earlier
    /// character set or Type 1 file is kept as ".bak"; no file is replaced until all have been written.
    ///
    /// @param gcgids      The characters that the font's encoding is to hold; `codes` has the byte code of each.
    /// @param type1File   Receives the font, with ".afm" and ".pfm" files beside it; may be null or empty.
    /// @param pointSize   The size at which the raster set prints.
    /// @param traceScale  With `alphamax`, see `TTraceOption`.
    /// @param error       256 characters, for the reason when the result is false.
    bool ExportPFB(std::vector<std::string> gcgids, std::vector<int> codes, const wchar_t* type1File,
                   const wchar_t* charSetFile, double pointSize, int traceScale, double alphamax, wchar_t* error) const;

private:
    /// Throws a `FontError`.
    void _Load() const;
    bool _EnsureLoad() const;
    BBitmapChsParser& _Reader() const;
};

#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"

#include <cstddef>
#include <memory>

class BMoParser;
class FontError;

/// The characters, terminator included, that `Load` of a character set loader may write into its error buffer. A
/// reason names the file, so it can be far longer than the 256 characters of the saves.
inline constexpr std::size_t kLoadErrorCapacity = 8192;

/// What the loaders of raster and outline character sets have in common: a file name, the reader that holds what was
/// loaded from it, and a modified flag.
///
/// A copy of a loaded loader shares its reader, so an edit through one is seen through both. Each has a file name and
/// a modified flag of its own.
class GLYPHKILN_API BChsLoader
{
public:
    const wchar_t* GetChsFile() const { return m_file; }

    /// Replaces only the name: a set that is loaded stays.
    void SetChsFile(const wchar_t* file) { m_file = file; }

    bool IsLoaded() const { return m_reader != nullptr; }

    /// Every successful edit sets the flag. Only the host clears it; a save does not.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

protected:
    explicit BChsLoader(const wchar_t* file) : m_file(file) {}
    BChsLoader(const BChsLoader&) = default;
    BChsLoader& operator=(const BChsLoader&) = default;
    ~BChsLoader() = default;

    /// Runs a new reader over the file. Throws a `FontError` when that fails.
    void _Parse(BMoParser& reader) const;

    /// The failure of a file that parses, but holds no character set of the loader's kind.
    FontError _NotACharSet(const BMoParser& reader) const;

    /// The name of a set whose file gives it none: the file's base name in upper case, at most nine characters.
    BString _NameFromFile() const;

    /// Passes the result of an edit on, and sets the modified flag when it is true.
    bool _NoteEdit(bool changed);

    /// Null unless a load has succeeded.
    mutable std::shared_ptr<BMoParser> m_reader;

private:
    BString m_file;
    bool m_modified = false;
};

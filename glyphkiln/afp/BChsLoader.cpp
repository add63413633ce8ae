/*
 * Holds the steps that the character set loaders share: running a parser, turning its message into
 * a `FontError`, finding a fallback name and keeping the modified flag.
 */
#include "glyphkiln/afp/BChsLoader.h"

#include "corelane/files/BPath.h"
#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/support/FontError.h"

void BChsLoader::_Parse(BMoParser& reader) const
{
    if (!reader.Parse(m_file.cx_str()))
        throw FontError(reader.Message().IsEmpty() ? L"Unknown error" : reader.Message().cx_str());
}

FontError BChsLoader::_NotACharSet(const BMoParser& reader) const
{
    if (!reader.Message().IsEmpty())
        return FontError(reader.Message().cx_str());
    return FontError::Format(L"Unknown error, the file '%s' is not a valid character set file.", m_file.cx_str());
}

BString BChsLoader::_NameFromFile() const
{
    constexpr std::size_t kMaxLength = 9;
    // "c0example12.chs" gives "C0EXAMPLE"; a shorter name is kept whole.
    return BString(BPath::GetFileNameWithoutExt(m_file).ToUpper().View().substr(0, kMaxLength));
}

bool BChsLoader::_NoteEdit(bool changed)
{
    // An edit without effect does not clear the flag.
    m_modified = m_modified || changed;
    return changed;
}

/*
 * Identifies an AFP font file from a handful of its fields. A parser with four handlers notes
 * which begin fields occur, the pattern technology and the first coded font index; `Kind` then
 * decides from these notes. For a coded font, `TryParse` also copies the name and the entries into
 * the caller's record.
 */
#include "glyphkiln/afp/BTryFontLoader.h"

#include "corelane/files/BPath.h"
#include "glyphkiln/afp/fields/BeginField.h"
#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/afp/fields/CharSetFields.h"
#include "glyphkiln/afp/fields/CodedFontFields.h"

namespace
{

/// Notes the few fields that tell one kind of resource from another.
class BTryParserInner : public BMoParser
{
public:
    BTryParserInner()
    {
        Register(FieldId::BeginFont, &BTryParserInner::_OnBeginFont);
        Register(FieldId::BeginCodedFont, &BTryParserInner::_OnBeginCodedFont);
        Register(FieldId::FontControl, &BTryParserInner::_OnFontControl);
        Register(FieldId::CodedFontIndex, &BTryParserInner::_OnCodedFontIndex);
    }

    int Kind() const
    {
        // The coded font is tested first, so it wins even when a character set begins in the same
        // file.
        if (m_hasBeginCodedFont)
            return BTryFontLoader::kCodedFont;
        // A technology alone is not enough: without a begin field for the font, it is ignored.
        if (!m_hasBeginFont)
            return BTryFontLoader::kUnknown;

        // The technology stays 0 when no font control field with data was met. No case matches 0,
        // so such a file is unknown.
        switch (m_technology)
        {
        case kTechnologyRaster:
        case kTechnologyOldRaster:
            return BTryFontLoader::kRasterCharSet;
        case kTechnologyType1:
            return BTryFontLoader::kType1CharSet;
        case kTechnologyCidKeyed:
            return BTryFontLoader::kCidKeyedCharSet;
        default:
            return BTryFontLoader::kUnknown;
        }
    }

    const std::string& CodedFontName() const { return m_codedFontName; }
    const std::vector<CodedFontEntry>& Entries() const { return m_entries; }

private:
    void _OnBeginFont(const StructuredField&) { m_hasBeginFont = true; }

    void _OnBeginCodedFont(const StructuredField& field)
    {
        m_hasBeginCodedFont = true;
        // A begin field without a name leaves the name found earlier, if there was one.
        if (const BeginField begin = ReadBeginFont(field.data); !begin.name.empty())
            m_codedFontName = begin.name;
    }

    void _OnFontControl(const StructuredField& field)
    {
        // An empty field is skipped and keeps the earlier value; among several with data, the last
        // one counts.
        if (!field.data.empty())
            m_technology = ReadFontControl(field.data).technology;
    }

    void _OnCodedFontIndex(const StructuredField& field)
    {
        // The first index alone counts. A flag is used because `m_entries` may be empty after an
        // index too, and a later one would then be taken.
        if (!m_hasIndex)
            m_entries = ReadCodedFontIndex(field.data);
        m_hasIndex = true;
    }

    bool m_hasBeginFont = false;
    bool m_hasBeginCodedFont = false;
    bool m_hasIndex = false;
    std::string m_codedFontName;
    int m_technology = 0;
    std::vector<CodedFontEntry> m_entries;
};

std::string NameFromFile(const wchar_t* file)
{
    const std::string name(BPath::GetFileName(file).ToAnsi().View());
    // Cuts at the first dot, so "X0TEST.OLD.CDF" gives "X0TEST". Without a dot, `find` returns
    // `npos` and the whole name stays.
    return name.substr(0, name.find('.'));
}

void AppendSection(const CodedFontEntry& entry, TCodedFontInfo& info)
{
    auto section = std::make_unique<TSectionIndex>();
    section->section = entry.section;
    SetFixedText(section->charSetName, FromEbcdicText(entry.charSetName));
    SetFixedText(section->codePageName, FromEbcdicText(entry.codePageName));
    // The pointer is released after the list has taken it: if `push_back` throws, the section is
    // still owned here and is freed.
    info.sections.push_back(section.get());
    section.release();
}

} // namespace

int BTryFontLoader::TryParse(const wchar_t* file, TCodedFontInfo& info)
{
    BTryParserInner parser;
    parser.Parse(file); // A file that cannot be read is simply one without fields.

    const int kind = parser.Kind();
    if (kind == kCodedFont)
    {
        SetFixedText(info.name, parser.CodedFontName().empty() ? NameFromFile(file) : parser.CodedFontName());
        for (const CodedFontEntry& entry : parser.Entries())
            AppendSection(entry, info);
    }
    return kind;
}

/*
 * Finds glyph names by Unicode value in a table that the first lookup reads from a resource and
 * the process then keeps.
 */
#include "glyphkiln/postscript/type1/UnicodeGlyphNames.h"

#include "glyphkiln/afp/gcgid/FontResource.h"
#include "glyphkiln/afp/gcgid/ResourceTables.h"

#include <map>
#include <optional>

namespace
{
std::optional<std::map<unsigned, std::string>> unicodeGlyphNames;
}

std::string GetUnicodeGlyphName(unsigned unicode)
{
    if (LoadUnicodeGlyphNames())
    {
        if (const auto found = unicodeGlyphNames->find(unicode); found != unicodeGlyphNames->end())
            return found->second;
    }
    // At least four digits, more if needed: 0x41 gives uni0041, 0x1F600 gives uni1F600.
    return std::string(BAnsiStr::FormatS("uni%04X", unicode).View());
}

bool LoadUnicodeGlyphNames()
{
    if (unicodeGlyphNames)
        return true;

    BXmlDocument document;
    if (!LoadResourceTable(kGlyphNameResource, document))
        return false;

    std::map<unsigned, std::string> names;
    ForEachRow(document.GetRootElement(), [&](const BXmlElement& row) {
        const char* name = row.GetAttribUTF("name");
        // When rows share a Unicode value, the first one wins.
        names.try_emplace(ParseHexPrefix(row.GetAttribute(L"Unicode").View()), name ? name : "");
    });
    // Set only after a complete read, so a failed load is not taken for a loaded table.
    unicodeGlyphNames = std::move(names);
    return true;
}

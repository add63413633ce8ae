#pragma once

// For the readers of the tables in the host's font resource file.

#include "corelane/xml/BXmlDocument.h"

#include <string_view>

/// Where `BGCGIDHelper::GetFontResFile` keeps the path; empty until its first call.
BString& CachedFontResFile();

/// Loads one document of that file. A failure is shown in a warning box.
bool LoadResourceTable(int resourceId, BXmlDocument& doc);

/// The value of the hexadecimal digits that a text starts with; 0 without any.
unsigned ParseHexPrefix(std::wstring_view text);

/// Calls `visit` with each row of a table, that is with each child that is an element.
template <class Visit>
void ForEachRow(const BXmlNode& table, Visit visit)
{
    for (BXmlNode child = table.FirstChild(); child.IsValid(); child = child.NextSibling())
        if (const BXmlElement row = child.ToElement(); row.IsValid())
            visit(row);
}

/*
 * Connects the readers of the tables with the resource file: it keeps the path, loads documents
 * with a warning on failure, and parses hexadecimal values.
 */
#include "glyphkiln/afp/gcgid/ResourceTables.h"

#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/afp/gcgid/FontResource.h"

#include <cwchar>
#include <string>

BString& CachedFontResFile()
{
    static BString path;
    return path;
}

bool LoadResourceTable(int resourceId, BXmlDocument& doc)
{
    wchar_t error[kFontResErrorCapacity] = {};
    if (GetFontResInfo(BGCGIDHelper::GetFontResFile(), resourceId, doc, error))
        return true;
    // Passed as an argument, so that a percent sign in a path is not taken for a format.
    WarningBox(nullptr, L"%s", error);
    return false;
}

unsigned ParseHexPrefix(std::wstring_view text)
{
    // The C library alone would also take blanks, a sign and "0x".
    const std::wstring digits(text.substr(0, text.find_first_not_of(L"0123456789ABCDEFabcdef")));
    return std::wcstoul(digits.c_str(), nullptr, 16);
}

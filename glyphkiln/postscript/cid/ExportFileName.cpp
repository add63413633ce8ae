/*
 * Makes a resource name usable as a file name; the device test runs last, on the name as it will
 * be written. " com7.x" loses its blank, matches COM1 and becomes "_com7.x".
 */
#include "glyphkiln/postscript/cid/ExportFileName.h"

#include "corelane/files/BPath.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
/// Windows takes these for devices, in any folder and with any extension.
bool IsDeviceName(std::wstring_view fileName)
{
    std::wstring stem(fileName.substr(0, fileName.find(L'.')));
    // Blanks before the dot don't count: "NUL .txt" is tested as "NUL". A stem of blanks becomes
    // empty.
    stem.erase(stem.find_last_not_of(L' ') + 1);
    // Folds COM1 to COM9, and LPT likewise, into one entry each.
    if (stem.size() == 4 && stem.back() >= L'1' && stem.back() <= L'9')
        stem.back() = L'1';

    return std::ranges::any_of(std::array{L"CON", L"PRN", L"AUX", L"NUL", L"COM1", L"LPT1", L"CONIN$", L"CONOUT$"},
                               [&](const wchar_t* device) { return _wcsicmp(stem.c_str(), device) == 0; });
}
} // namespace

BString GetExportFileName(const wchar_t* name, const wchar_t* extension)
{
    std::wstring fileName = name ? name : L"";
    fileName.erase(0, fileName.find_first_not_of(L' '));
    std::ranges::replace_if(
        fileName, [](wchar_t unit) { return BPath::GetInvalidFileNameChars().contains(unit); }, L'_');
    if (IsDeviceName(fileName))
        fileName.insert(fileName.begin(), L'_');
    return BString(fileName + (extension ? extension : L""));
}

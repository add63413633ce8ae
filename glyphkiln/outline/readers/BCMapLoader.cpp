#include "glyphkiln/outline/readers/BCMapLoader.h"

#include "corelane/files/FileFunctions.h"
#include "glyphkiln/outline/readers/BCMapDriver.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"

namespace
{
bool Refuse(wchar_t* error, const wchar_t* format, const wchar_t* path)
{
    CopyErrorText(error, BString::FormatS(format, path ? path : L""));
    return false;
}
} // namespace

bool BCMapLoader::Parse(const char* text, wchar_t* error)
{
    CopyErrorText(error, L"");
    if (TextOrEmpty(text).empty())
        return false;

    std::istringstream input = MakeScannerInput(EndLinesWithLineFeed(text));
    BCMapDriver driver(&input, *this);
    driver.Scan();
    rearranged = driver.rearranged;
    name = driver.name;
    return true;
}

bool BCMapLoader::Parse(const wchar_t* path, wchar_t* error)
{
    if (!FileExists(path))
        return Refuse(error, L"File '%s' does not exists", path);

    const std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes)
        return Refuse(error, L"Open file '%s' failed", path);
    if (bytes->empty())
        return Refuse(error, L"Invalid CMap file '%s'", path);
    return Parse(std::string(AsText(*bytes)).c_str(), error);
}

void BCMapLoader::GetCIDRangeArray(BCIDRangeArray& out) const
{
    for (const auto& [low, range] : codeRanges)
        out.Emplace(*range);
}

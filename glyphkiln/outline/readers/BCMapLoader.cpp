/*
 * Brings three sources of CMap text, a terminated string, a counted buffer and a file, to one
 * scan. The string and file forms only find the bytes and hand them to the counted form, which
 * runs a driver on the loader itself.
 */
#include "glyphkiln/outline/readers/BCMapLoader.h"

#include "corelane/files/FileFunctions.h"
#include "glyphkiln/outline/readers/BCMapDriver.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"

#include <algorithm>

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
    const std::string_view whole = TextOrEmpty(text);
    return Parse(whole.data(), static_cast<int>(whole.size()), error);
}

bool BCMapLoader::Parse(const char* data, int length, wchar_t* error)
{
    // Clears the message first, so that the false return for empty data does not leave the text of
    // an earlier call.
    CopyErrorText(error, L"");
    if (!data || length <= 0)
        return false;

    // An interpreter takes a zero byte for white space, as the scanner takes a blank.
    std::string text = EndLinesWithLineFeed({data, static_cast<std::size_t>(length)});
    std::ranges::replace(text, '\0', ' ');
    std::istringstream input = MakeScannerInput(text);
    BCMapDriver driver(&input, *this);
    driver.Scan();
    // The driver holds these two itself until the scan is over; a second parse replaces them.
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
    // Caught here because the counted form would refuse an empty file without a message.
    if (bytes->empty())
        return Refuse(error, L"Invalid CMap file '%s'", path);
    const std::string_view text = AsText(*bytes);
    return Parse(text.data(), static_cast<int>(text.size()), error);
}

void BCMapLoader::GetCIDRangeArray(BCIDRangeArray& out) const
{
    for (const auto& [low, range] : codeRanges)
        out.Emplace(*range);
}

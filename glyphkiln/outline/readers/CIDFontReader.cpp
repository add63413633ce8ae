/*
 * Reads a CIDFont in two parts split at the "StartData" keyword. The clear text before it goes
 * through a scanner, which yields the header, the dictionaries and the position and widths of the
 * glyph map; the binary part after it is then cut into charstrings and subroutines by one shared
 * routine. The scan must come first, since the maps cannot be found without its numbers. The
 * records hold pointers into the caller's bytes, which must outlive the result.
 */
#include "glyphkiln/outline/readers/CIDFontReader.h"

#include "glyphkiln/outline/readers/BCIDDriver.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/support/ByteReader.h"

#include <algorithm>
#include <utility>

namespace
{
// The widest number that fits the 32-bit variables it is read into.
constexpr int kMaxNumberWidth = 4;

/// The CIDMap, or a subroutine map: `count` + 1 entries, each string running up to the offset of the next entry.
struct StringMap
{
    int offset;
    int count;
    int fdIndexWidth;
    int offsetWidth;

    bool IsSound() const
    {
        // An index width of 0 is allowed, as subroutine maps have no index; an offset needs at
        // least one byte.
        return offset >= 0 && fdIndexWidth >= 0 && fdIndexWidth <= kMaxNumberWidth && offsetWidth >= 1 &&
               offsetWidth <= kMaxNumberWidth;
    }
};

TCIDCharString MakeRecord(ByteSpan binary, std::uint32_t fdIndex, std::uint32_t start, std::uint32_t end)
{
    // The order of the tests keeps the subtraction from wrapping. A bad range still gives a
    // record, an empty one, so that later strings keep their numbers.
    const ByteSpan bytes = start <= end && end <= binary.size() ? binary.subspan(start, end - start) : ByteSpan();
    return {static_cast<int>(fdIndex), bytes.data(), static_cast<int>(bytes.size())};
}

std::vector<TCIDCharString> ReadStrings(ByteSpan binary, const StringMap& map)
{
    std::vector<TCIDCharString> strings;
    if (!map.IsSound())
        return strings;

    ByteReader in(binary);
    in.Seek(map.offset);
    std::uint32_t fdIndex = in.Unsigned(map.fdIndexWidth);
    std::uint32_t start = in.Unsigned(map.offsetWidth);
    for (int i = 0; i < map.count; ++i)
    {
        const std::uint32_t nextFdIndex = in.Unsigned(map.fdIndexWidth);
        const std::uint32_t end = in.Unsigned(map.offsetWidth);
        // Ends the loop when the data runs out, even if the count is far too large.
        if (!in.Ok())
            break;
        // Entries overlap, the end of one string being the start of the next. With offsets 100,
        // 140 and 150, the first string has 40 bytes and the second 10, each with the index read
        // beside its own start.
        strings.push_back(MakeRecord(binary, std::exchange(fdIndex, nextFdIndex), std::exchange(start, end), end));
    }
    return strings;
}

void ReadSubroutines(ByteSpan binary, BOlSubFontArray& subFonts)
{
    // Dictionaries may share a map, so each map's lying within the font does not bound the records of them all.
    int recordsLeft = static_cast<int>(binary.size());
    for (TOlSubFont* subFont : subFonts)
    {
        // With 1000 bytes and two dictionaries sharing a map of 600 strings, the first gets 600
        // and the second the remaining 400.
        const StringMap map{subFont->SubrMapOffset, std::min(subFont->SubrCount, recordsLeft), 0, subFont->SDBytes};
        for (const TCIDCharString& subroutine : ReadStrings(binary, map))
            subFont->subroutines.Emplace(subroutine);
        recordsLeft -= static_cast<int>(subFont->subroutines.size());
    }
}
} // namespace

TCIDFontProgram ReadCIDFontProgram(ByteSpan font)
{
    constexpr std::string_view kStartData = "StartData";

    TCIDFontProgram program;
    const std::string_view text = AsText(font);
    // The keyword is looked for from the "%%BeginData:" comment on, so an earlier mention is not
    // taken for it.
    const std::size_t startData = FindIgnoringCase(text, kStartData, FindIgnoringCase(text, "%%BeginData:"));
    if (startData == std::string_view::npos)
        return program;

    const std::size_t headerEnd = startData + kStartData.size();
    TCIDFontHeader& header = program.header;
    // A copy, because zero bytes are replaced in it and `font` is read-only.
    std::string clearText(text.substr(0, headerEnd));
    std::ranges::replace(clearText, '\0', ' ');
    std::istringstream input = MakeScannerInput(clearText);
    BCIDDriver driver(&input, header, program.subFonts);
    driver.Scan();
    for (BAnsiStr* string : {&header.registry, &header.ordering, &header.notice, &header.fullName})
        GetParenText(*string);
    program.unreadable = std::move(driver.unreadable);
    program.unkept = std::move(driver.unkept);
    // The header and dictionaries are still returned, but no strings, since the map's numbers may
    // be missing.
    if (!program.unreadable.empty())
        return program;

    // One separator follows the keyword.
    const ByteSpan binary = font.subspan(std::min(headerEnd + 1, font.size()));
    // Map offsets count from the start of `binary`, not of the font.
    program.charStrings = ReadStrings(binary, {driver.cidMapOffset, driver.cidCount, driver.fdBytes, driver.gdBytes});
    ReadSubroutines(binary, program.subFonts);
    return program;
}

/*
 * Reads the index groups of a coded font and writes complete coded font files, with one layout for
 * both directions. WriteCodedFont only commits what DraftCodedFont has finished, so a failure
 * while drafting leaves an earlier file in place.
 */
#include "glyphkiln/afp/fields/CodedFontFields.h"

#include "glyphkiln/afp/fields/FieldLayout.h"

namespace
{

// Must equal what the entry layout takes up, 8 + 8 + 2 + 6 + 1 bytes, since ReadCodedFontIndex
// steps by it.
constexpr std::uint8_t kEntryLength = 25;
constexpr std::uint8_t kCodedFontControl[] = {kEntryLength, 0x01};

constexpr auto kEntryLayout = [](auto& io, auto& entry) {
    io.Name(entry.charSetName);
    io.Name(entry.codePageName);
    io.U16(entry.verticalSize);
    io.Zeros(6);
    io.U8(entry.section);
};

} // namespace

std::vector<CodedFontEntry> ReadCodedFontIndex(ByteSpan data)
{
    return ReadGroups<CodedFontEntry>(data, kEntryLength, kEntryLayout);
}

void WriteCodedFont(const wchar_t* path, std::span<const CodedFontEntry> entries)
{
    DraftCodedFont(path, entries).Commit();
}

FieldWriter DraftCodedFont(const wchar_t* path, std::span<const CodedFontEntry> entries)
{
    const EbcdicName name = ResourceName(path);

    FieldWriter file(path, L"Open the coded font file '%s' failed.");
    file.Write(FieldId::BeginCodedFont, name);
    file.Write(FieldId::CodedFontControl, kCodedFontControl);
    WriteGroups(file, FieldId::CodedFontIndex, entries, kEntryLayout);
    file.Write(FieldId::EndCodedFont, name);
    file.Finish();
    return file;
}

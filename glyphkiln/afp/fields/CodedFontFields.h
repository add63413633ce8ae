#pragma once

#include "glyphkiln/afp/fields/FieldText.h"
#include "glyphkiln/afp/fields/FieldWriter.h"

#include <span>
#include <vector>

/// One group of a Coded Font Index.
struct CodedFontEntry
{
    EbcdicName charSetName = kBlankName;
    EbcdicName codePageName = kBlankName;
    int verticalSize = 0;
    unsigned int section = 0;
};

/// The whole groups of the field.
std::vector<CodedFontEntry> ReadCodedFontIndex(ByteSpan data);

/// Writes a complete coded font, named after its file. Throws `FontError`.
void WriteCodedFont(const wchar_t* path, std::span<const CodedFontEntry> entries);

/// The same, all written and finished, but not yet under its name: that is the caller's `Commit`.
FieldWriter DraftCodedFont(const wchar_t* path, std::span<const CodedFontEntry> entries);

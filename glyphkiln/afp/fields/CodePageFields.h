#pragma once

// The fields of a code page. A reader takes what a short field lacks as zero.

#include "glyphkiln/afp/fields/FieldText.h"
#include "glyphkiln/afp/fields/FieldWriter.h"

#include <optional>
#include <span>
#include <vector>

/// What the Code Page Control can give as the length of a Code Page Index group.
constexpr int kSingleByteGroup = 10;
constexpr int kDoubleByteGroup = 11;
constexpr int kSingleByteUnicodeGroup = 254; ///< These two have a variable length, and are only read.
constexpr int kDoubleByteUnicodeGroup = 255;

/// Space character use flag of a double-byte code page.
constexpr int kSpaceFlagDoubleByte = 0x80;

struct CodePageDescriptor
{
    std::string description;
    unsigned int codePointCount = 0;
    int gcsgid = 0;
    int cpgid = 0;
    int encoding = 0; ///< 0 for none; the field is then two bytes shorter.
};

void Write(FieldWriter& file, const CodePageDescriptor& descriptor);
CodePageDescriptor ReadCodePageDescriptor(ByteSpan data);

struct CodePageControl
{
    EbcdicName defaultGcgid = kBlankName;
    int defaultFlags = 0;
    int groupLength = kSingleByteGroup;
    int spaceSection = 0;
    int spaceCode = 0;
    int spaceFlags = 0;
};

void Write(FieldWriter& file, const CodePageControl& control);
CodePageControl ReadCodePageControl(ByteSpan data);

/// One group of a Code Page Index.
struct CodePageEntry
{
    EbcdicName gcgid = kBlankName;
    unsigned int code = 0;                              ///< A single-byte group takes the low byte.
    std::optional<unsigned int> unicode = std::nullopt; ///< The first value of a group that has any; never written.
};

/// One field of `kSingleByteGroup` or `kDoubleByteGroup` groups.
void WriteCodePageIndex(FieldWriter& file, std::span<const CodePageEntry> entries, int groupLength);

/// The whole groups of the field; nothing when `groupLength` is none of the four.
std::optional<std::vector<CodePageEntry>> ReadCodePageIndex(ByteSpan data, int groupLength);

#pragma once

#include "glyphkiln/support/Bytes.h"

#include <cstddef>
#include <cstdint>

/// The structured fields of font resources. A file may hold any other 24-bit value too.
enum class FieldId : std::uint32_t
{
    BeginCodedFont = 0xD3A88A,
    CodedFontControl = 0xD3A78A,
    CodedFontIndex = 0xD38C8A,
    EndCodedFont = 0xD3A98A,

    BeginCodePage = 0xD3A887,
    CodePageDescriptor = 0xD3A687,
    CodePageControl = 0xD3A787,
    CodePageIndex = 0xD38C87,
    EndCodePage = 0xD3A987,

    BeginFont = 0xD3A889,
    FontDescriptor = 0xD3A689,
    FontControl = 0xD3A789,
    FontPatternsMap = 0xD3A289,
    FontOrientation = 0xD3AE89,
    FontPosition = 0xD3AC89,
    FontIndex = 0xD38C89,
    FontNameMap = 0xD3AB89,
    FontPatterns = 0xD3EE89,
    EndFont = 0xD3A989,
};

/// The carriage control character that stands before every field.
constexpr std::uint8_t kFieldIntroducer = 0x5A;

/// Length, identifier, flag byte and running number. The length counts these too.
constexpr std::size_t kFieldHeaderSize = 8;
constexpr std::size_t kMaxFieldLength = 0xFFFF;

/// Flag byte: the next field goes on with the same data.
constexpr std::uint8_t kFieldContinued = 0x20;

/// A field as a parser's handler sees it.
struct StructuredField
{
    FieldId id;
    std::uint8_t flags;
    ByteSpan data;        ///< What follows the header; valid until the handler returns.
    std::uint64_t offset; ///< Of its length bytes in the file.
};

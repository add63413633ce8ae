#pragma once

// Names and texts as fields hold them: EBCDIC, filled with blanks.

#include "glyphkiln/support/Bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// A resource name or a GCGID. Comparing two gives the order in which AFP files list them.
using EbcdicName = std::array<std::uint8_t, 8>;

constexpr std::uint8_t kEbcdicBlank = 0x40;
constexpr EbcdicName kBlankName = {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};

/// The width of a typeface or code page description.
constexpr std::size_t kDescriptionLength = 32;

/// ANSI text, cut or filled with blanks to `width` bytes.
Bytes ToEbcdicText(std::string_view text, std::size_t width);
EbcdicName ToEbcdicName(std::string_view text);

/// ANSI text, up to the first zero byte. Trailing blanks stay.
std::string FromEbcdicText(ByteSpan text);

/// The name of the resource that a file holds: its base name in upper case.
EbcdicName ResourceName(const wchar_t* path);

/// The text in a record's character array, which a host may have filled to the brim.
template <class Char, std::size_t Size>
std::basic_string_view<Char> FixedText(const Char (&text)[Size])
{
    const std::basic_string_view<Char> whole(text, Size);
    return whole.substr(0, whole.find(Char{}));
}

/// Puts a text into such an array, cut to leave room for the terminator.
template <class Char, std::size_t Size>
void SetFixedText(Char (&target)[Size], std::type_identity_t<std::basic_string_view<Char>> text)
{
    std::fill(target + text.copy(target, Size - 1), target + Size, Char{});
}

#pragma once

// The vocabulary of Type 1 charstrings: their commands and the coding of their numbers.

#include "glyphkiln/support/Bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// One command of the charstring format.
struct TCharStringOperator
{
    std::string_view name;
    int first;
    int second; ///< the byte after the escape; -1 for a one-byte command
};

/// The first byte of every two-byte command.
inline constexpr int kCharStringEscape = 12;

namespace CharStringOp
{
inline constexpr TCharStringOperator kCallOtherSubr{"callothersubr", kCharStringEscape, 16};
inline constexpr TCharStringOperator kCallSubr{"callsubr", 10, -1};
inline constexpr TCharStringOperator kClosePath{"closepath", 9, -1};
inline constexpr TCharStringOperator kDiv{"div", kCharStringEscape, 12};
inline constexpr TCharStringOperator kDotSection{"dotsection", kCharStringEscape, 0};
inline constexpr TCharStringOperator kEndChar{"endchar", 14, -1};
inline constexpr TCharStringOperator kHLineTo{"hlineto", 6, -1};
inline constexpr TCharStringOperator kHMoveTo{"hmoveto", 22, -1};
inline constexpr TCharStringOperator kHsbw{"hsbw", 13, -1};
inline constexpr TCharStringOperator kHStem{"hstem", 1, -1};
inline constexpr TCharStringOperator kHStem3{"hstem3", kCharStringEscape, 2};
inline constexpr TCharStringOperator kHVCurveTo{"hvcurveto", 31, -1};
inline constexpr TCharStringOperator kPop{"pop", kCharStringEscape, 17};
inline constexpr TCharStringOperator kReturn{"return", 11, -1};
inline constexpr TCharStringOperator kRLineTo{"rlineto", 5, -1};
inline constexpr TCharStringOperator kRMoveTo{"rmoveto", 21, -1};
inline constexpr TCharStringOperator kRRCurveTo{"rrcurveto", 8, -1};
inline constexpr TCharStringOperator kSbw{"sbw", kCharStringEscape, 7};
inline constexpr TCharStringOperator kSeac{"seac", kCharStringEscape, 6};
inline constexpr TCharStringOperator kSetCurrentPoint{"setcurrentpoint", kCharStringEscape, 33};
inline constexpr TCharStringOperator kVHCurveTo{"vhcurveto", 30, -1};
inline constexpr TCharStringOperator kVLineTo{"vlineto", 7, -1};
inline constexpr TCharStringOperator kVMoveTo{"vmoveto", 4, -1};
inline constexpr TCharStringOperator kVStem{"vstem", 3, -1};
inline constexpr TCharStringOperator kVStem3{"vstem3", kCharStringEscape, 1};
} // namespace CharStringOp

/// The command of exactly that name, or null.
const TCharStringOperator* FindCharStringOperator(std::string_view name);
const TCharStringOperator* FindCharStringOperator(const char* name);

/// Appends the command's one or two bytes to a charstring that is not yet encrypted.
void AppendCharStringOperator(Bytes& plain, const TCharStringOperator& command);

/// Appends the shortest form of the number to a charstring that is not yet encrypted.
void AppendCharStringNumber(Bytes& plain, std::int32_t value);

/// A number or a command of a decrypted charstring.
struct TCharStringToken
{
    std::optional<std::int32_t> number;
    int first = -1;
    int second = -1;

    bool Is(const TCharStringOperator& command) const { return first == command.first && second == command.second; }
};

/// Takes the next token off the front of a decrypted charstring; nothing at its end, or when the token is cut off.
std::optional<TCharStringToken> TakeCharStringToken(ByteSpan& plain);

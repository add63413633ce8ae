/*
 * Converts between the bytes of a plain charstring and its numbers and commands. The append
 * functions write one token at the end of a buffer; TakeCharStringToken reads one from the front
 * of a span and shortens the span, so a loop over it walks the whole charstring. Both directions
 * use the same lead bytes and biases, so a change to one of these moves reader and writer
 * together.
 */
#include "glyphkiln/outline/readers/CharStringCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
using namespace CharStringOp;

constexpr std::array kOperatorsByName{
    &kCallOtherSubr, &kCallSubr,        &kClosePath, &kDiv,     &kDotSection, &kEndChar, &kHLineTo, &kHMoveTo,   &kHsbw,
    &kHStem,         &kHStem3,          &kHVCurveTo, &kPop,     &kReturn,     &kRLineTo, &kRMoveTo, &kRRCurveTo, &kSbw,
    &kSeac,          &kSetCurrentPoint, &kVHCurveTo, &kVLineTo, &kVMoveTo,    &kVStem,   &kVStem3};
// The binary search by name relies on this order, so a misplaced entry stops the build.
static_assert(std::ranges::is_sorted(kOperatorsByName, {}, &TCharStringOperator::name));

// The first byte of a number tells its form.
constexpr int kFirstOneByteLead = 32;
constexpr int kFirstPositiveLead = 247;
constexpr int kFirstNegativeLead = 251;
constexpr int kLongLead = 255;

constexpr int kOneByteBias = 139;
constexpr int kMinTwoByteMagnitude = 108;
// The most that the two-byte form can hold: (250 - 247) * 256 + 255 + 108.
constexpr int kMaxTwoByteMagnitude = 1131;

std::size_t TokenLength(int lead)
{
    if (lead == kLongLead)
        return 5;
    return lead == kCharStringEscape || lead >= kFirstPositiveLead ? 2 : 1;
}

std::int32_t DecodeNumber(ByteSpan bytes)
{
    // The bytes must be those of one whole number. 248, 10 gives 1 * 256 + 10 + 108 = 374, and
    // 252, 10 gives -374.
    const int lead = bytes[0];
    if (lead < kFirstPositiveLead)
        return lead - kOneByteBias;
    if (lead < kFirstNegativeLead)
        return (lead - kFirstPositiveLead) * 256 + bytes[1] + kMinTwoByteMagnitude;
    if (lead < kLongLead)
        return -((lead - kFirstNegativeLead) * 256 + bytes[1] + kMinTwoByteMagnitude);

    // Gathered unsigned, high byte first; the cast then restores the sign, so FF FF FF FE is -2.
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes.subspan(1))
        value = value << 8 | byte;
    return static_cast<std::int32_t>(value);
}

void AppendLowByte(Bytes& plain, std::int32_t value)
{
    plain.push_back(static_cast<std::uint8_t>(value));
}
} // namespace

const TCharStringOperator* FindCharStringOperator(std::string_view name)
{
    const auto found = std::ranges::lower_bound(kOperatorsByName, name, {}, &TCharStringOperator::name);
    return found != kOperatorsByName.end() && (*found)->name == name ? *found : nullptr;
}

const TCharStringOperator* FindCharStringOperator(const char* name)
{
    return name ? FindCharStringOperator(std::string_view(name)) : nullptr;
}

void AppendCharStringOperator(Bytes& plain, const TCharStringOperator& command)
{
    AppendLowByte(plain, command.first);
    if (command.second >= 0)
        AppendLowByte(plain, command.second);
}

void AppendCharStringNumber(Bytes& plain, std::int32_t value)
{
    // The smallest 32-bit integer leaves here, before std::abs, which could not represent its
    // magnitude.
    if (value < -kMaxTwoByteMagnitude || value > kMaxTwoByteMagnitude)
    {
        AppendLowByte(plain, kLongLead);
        for (const int shift : {24, 16, 8, 0})
            AppendLowByte(plain, value >> shift);
    }
    else if (const int excess = std::abs(value) - kMinTwoByteMagnitude; excess >= 0)
    {
        AppendLowByte(plain, (value > 0 ? kFirstPositiveLead : kFirstNegativeLead) + excess / 256);
        AppendLowByte(plain, excess % 256);
    }
    else
    {
        AppendLowByte(plain, value + kOneByteBias);
    }
}

std::optional<TCharStringToken> TakeCharStringToken(ByteSpan& plain)
{
    // A token that is cut off stays in the span.
    if (plain.empty() || plain.size() < TokenLength(plain[0]))
        return std::nullopt;

    const ByteSpan bytes = plain.first(TokenLength(plain[0]));
    plain = plain.subspan(bytes.size());

    if (bytes[0] >= kFirstOneByteLead)
        return TCharStringToken{DecodeNumber(bytes)};
    return TCharStringToken{std::nullopt, bytes[0], bytes.size() > 1 ? bytes[1] : -1};
}

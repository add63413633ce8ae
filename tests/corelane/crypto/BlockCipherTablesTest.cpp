// The block cipher's vectors were recorded from our own code, so they would keep a wrong table entry for ever. Wired
// the standard way, the tables have to give the well-known result of DES.

#include "corelane/crypto/BlockCipherTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

namespace
{
/// Output bit i, counted from the most significant, is the input's bit at `positions[i]`, counted the same way.
std::uint64_t Permute(std::uint64_t input, int inputWidth, std::span<const std::uint8_t> positions)
{
    std::uint64_t output = 0;
    for (const int position : positions)
        output = output << 1 | (input >> (inputWidth - position) & 1);
    return output;
}

std::uint64_t Feistel(std::uint64_t right, std::uint64_t roundKey)
{
    const std::uint64_t groups = Permute(right, 32, fips46::kExpansion) ^ roundKey;
    std::uint64_t nibbles = 0;
    for (int box = 0; box < 8; ++box)
    {
        const std::uint64_t bits = groups >> (42 - 6 * box) & 0b111111;
        const std::uint64_t row = (bits >> 4 & 0b10) | (bits & 0b01);
        const std::uint64_t column = bits >> 1 & 0b1111;
        nibbles = nibbles << 4 | fips46::kSBoxes[box][row][column];
    }
    return Permute(nibbles, 32, fips46::kRoundPermutation);
}

std::uint64_t EncryptAsDes(std::uint64_t block, std::uint64_t key)
{
    constexpr std::uint64_t kHalfMask = (1 << 28) - 1;
    const std::uint64_t chosen = Permute(key, 64, fips46::kKeyChoice1);
    std::uint64_t high = chosen >> 28;
    std::uint64_t low = chosen & kHalfMask;

    block = Permute(block, 64, fips46::kInitialPermutation);
    std::uint64_t left = block >> 32;
    std::uint64_t right = block & 0xFFFFFFFF;
    for (const int shift : fips46::kKeyShifts)
    {
        high = (high << shift | high >> (28 - shift)) & kHalfMask;
        low = (low << shift | low >> (28 - shift)) & kHalfMask;
        left ^= Feistel(right, Permute(high << 28 | low, 56, fips46::kKeyChoice2));
        std::swap(left, right);
    }
    return Permute(right << 32 | left, 64, fips46::kFinalPermutation);
}

TEST(BlockCipherTablesTest, GiveDesWhenWiredTheStandardWay)
{
    EXPECT_EQ(EncryptAsDes(0x0123456789ABCDEF, 0x133457799BBCDFF1), 0x85E813540F0AB405u);
    EXPECT_EQ(EncryptAsDes(0x4E6F772069732074, 0x0123456789ABCDEF), 0x3FA40E8A984D4815u);
}
} // namespace

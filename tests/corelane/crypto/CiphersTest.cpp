// Hosts have stored texts with these ciphers: a vector that fails here must never be brought up to date.

#include "corelane/crypto/BCryptoEngine.h"
#include "corelane/crypto/BlockCipher.h"

#include "tests/corelane/system/Concurrency.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace
{
using TextForm = char* (*)(const char*, const char*, char*);

std::string Apply(TextForm form, const std::string& text, const char* key)
{
    // Two digits for each byte, up to fourteen more to complete a block, and the terminator: "A"
    // needs 17 of the 19 characters here. The '#' filling shows up in the result if a form leaves
    // out its terminator.
    std::string out(2 * text.size() + 17, '#');
    EXPECT_EQ(form(text.c_str(), key, out.data()), out.data());
    return out.c_str();
}

std::string Apply(decltype(&BxEncryptByDes) cipher, std::string bytes)
{
    unsigned long length = bytes.size();
    // The cipher works in place and raises `length` to whole blocks, from 1 to 8 for "A". The '#'
    // after the input must not get into the padding, and the first one behind the result has to
    // survive.
    bytes += "#########";
    EXPECT_TRUE(cipher(bytes.data(), bytes.data(), length));
    EXPECT_EQ(bytes.at(length), '#');
    return bytes.substr(0, length);
}

struct Vector
{
    const char* text;
    const char* key;
    const char* hex;
};

constexpr char kClassicBlock[] = "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
constexpr char kClassicKey[] = "\x13\x34\x57\x79\x9B\xBC\xDF\xF1";

TEST(BlockCipherTest, KeepsItsVectors)
{
    // 'k' and '?' differ in three bits that do not count in the key, nor does anything after its
    // eighth character. Sixteen bytes need no further block, while seventeen grow to 24, which is
    // 48 digits.
    const Vector vectors[] = {
        {kClassicBlock, kClassicKey, "A9598B8BA42FB088"}, // DES gives 85E813540F0AB405.
        {"", "key", ""},
        {"A", "key", "08C36E2390E4AAFE"},
        {"A", "?ey", "08C36E2390E4AAFE"},
        {"A", "", "43402C0390740002"},
        {"sixteen bytes ok", "password", "0A588FB0461097BC0F9A42E4C63FF6A2"},
        {"sixteen bytes ok", "password and more", "0A588FB0461097BC0F9A42E4C63FF6A2"},
        {"Invoice 2024-0315", "password", "7EDE36C3539682EA7C2A35724F5F46E8C0D61703AE234D1A"},
    };
    for (const auto& [text, key, hex] : vectors)
    {
        EXPECT_EQ(Apply(BxDesEncode, text, key), hex);
        EXPECT_EQ(Apply(BxDesDecode, hex, key), text);
    }
    EXPECT_EQ(Apply(BxDesDecode, "08c36e2390e4aafe", "key"), "A");
}

TEST(BlockCipherTest, KeepsItsResultAfterAThousandPasses)
{
    BxDesInitKey(kClassicKey);
    std::string block = kClassicBlock;
    for (int pass = 0; pass < 1000; ++pass)
        block = Apply(BxEncryptByDes, block);
    EXPECT_EQ(block, "\xC3\x63\x69\x67\x89\x9F\xCD\xED");
}

TEST(BlockCipherTest, CompletesALastBlock)
{
    Apply(BxDesEncode, "", "key"); // Leaves its key behind.
    EXPECT_EQ(Apply(BxEncryptByDes, ""), "");
    EXPECT_EQ(Apply(BxEncryptByDes, "A"), "\x08\xC3\x6E\x23\x90\xE4\xAA\xFE");
    // Nine bytes grow to sixteen, and the raw form hands the seven zeros back with the text.
    EXPECT_EQ(Apply(BxDecryptByDes, Apply(BxEncryptByDes, "nine\0byte"s)), "nine\0byte\0\0\0\0\0\0\0"s);

    EXPECT_EQ(Apply(BxDecryptByDes, "abc"), Apply(BxDecryptByDes, "abc\0\0\0\0\0"s));
    // A short last block takes its missing bytes from the same places in the block before, here
    // "45678"; a short first block takes zeros.
    EXPECT_EQ(Apply(BxDecryptByDes, "12345678abc"), Apply(BxDecryptByDes, "12345678abc45678"));
}

TEST(BlockCipherTest, ANewProcessHasTheDefaultKey)
{
    // The key outlives the call that sets it, so this process may already hold another one.
    EXPECT_EQ(RunCompanion(L"has-default-key"), 1u);
}

TEST(BCryptoEngineTest, KeepsItsVectors)
{
    // Each byte gives one byte, without padding. Spaces and tabs in the password do not count.
    const Vector vectors[] = {
        {"", "password", ""},
        {"aaaa", "", "CFF06FD1"},
        {"Invoice 2024-0315", "password", "4D4FCE6BA4B1016F6E70311689D58B5104"},
        {"Invoice 2024-0315", " pass\tword ", "4D4FCE6BA4B1016F6E70311689D58B5104"},
        {"\xE4\xF6\xFC\xFF", "\xDF\x80", "0245483B"},
    };
    for (const auto& [text, password, hex] : vectors)
    {
        EXPECT_EQ(Apply(BxMyEncode, text, password), hex);
        EXPECT_EQ(Apply(BxMyDecode, hex, password), text);
    }
}

TEST(BCryptoEngineTest, TheStreamGoesOnUntilItIsStartedAfresh)
{
    const unsigned long seeds[] = {0xFFFFFFFF, 12345};
    std::string data = "ab\0cdef"s;
    BCryptoEngine engine(seeds);
    engine.encode(data.data(), 3);
    // The copy goes on at the fourth byte, so copying an engine must also copy its place in the
    // stream.
    BCryptoEngine(engine).encode(data.data() + 3, 4);
    EXPECT_EQ(data, "\x46\x76\x6A\x83\x72\xDB\xD4");

    // Back to the start of the same seeds; pieces of 5 and 2 bytes undo those of 3 and 4.
    engine.init();
    engine.decode(data.data(), 5);
    engine.decode(data.data() + 5, 2);
    EXPECT_EQ(data, "ab\0cdef"s);
}

TEST(CipherTextsTest, TakeAnyLengthButNoOddNumberOfDigits)
{
    // This makes 2500 whole blocks and one byte over.
    const std::string text(20'001, 'x');
    EXPECT_EQ(Apply(BxDesDecode, Apply(BxDesEncode, text, "key"), "key"), text);
    EXPECT_EQ(Apply(BxMyDecode, Apply(BxMyEncode, text, "key"), "key"), text);
    EXPECT_EQ(Apply(BxDesDecode, "08C36E2390E4AAFE0", "key"), "");
    EXPECT_EQ(Apply(BxMyDecode, "CFF06FD", ""), "");
}
} // namespace

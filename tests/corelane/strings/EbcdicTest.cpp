#include "corelane/strings/Ebcdic.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string_view>

namespace
{
const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

TEST(Ebcdic, IsCodePage037WithKnownDepartures)
{
    const std::map<int, int> departures = {{0x15, 0x0A}, {0x16, 0x0B}, {0x22, 0x1C}, {0x49, 0xF0}, {0x5F, 0x5E},
                                           {0x79, 0x5F}, {0x8D, 0x0D}, {0x8E, 0xDE}, {0xAD, 0x5B}, {0xAE, 0xFE},
                                           {0xB0, 0xAC}, {0xB3, 0x95}, {0xBA, 0xDD}, {0xBB, 0xA8}, {0xBD, 0x5D},
                                           {0xBE, 0x92}, {0xCA, 0x9B}};
    for (int code = 0; code < 256; ++code)
    {
        const char byte = static_cast<char>(code);
        wchar_t standard = 0;
        ASSERT_EQ(MultiByteToWideChar(37, 0, &byte, 1, &standard, 1), 1);

        int expected = standard >= 0x80 && standard <= 0xA0 ? '?' : standard;
        if (departures.contains(code))
            expected = departures.at(code);
        EXPECT_EQ(EbcToAscii(static_cast<unsigned char>(code)), expected) << std::hex << code;
    }
}

TEST(Ebcdic, EveryCharacterTakesItsSmallestCode)
{
    const std::map<unsigned char, int> shared = {{'?', 0x04},  {'\n', 0x15}, {0x0B, 0x0B}, {'\r', 0x0D},
                                                 {0x1C, 0x1C}, {0xF0, 0x49}, {'_', 0x6D}};
    for (const auto& [character, code] : shared)
        EXPECT_EQ(AsciiToEbc(character), code);

    constexpr std::string_view kWithoutCode =
        "\x08\x60\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
        "\x90\x91\x93\x94\x96\x97\x98\x99\x9A\x9C\x9D\x9E\x9F\xA0\xAD\xB4\xB7\xF1\xFD";
    for (int character = 0; character < 256; ++character)
    {
        const unsigned char code = AsciiToEbc(static_cast<unsigned char>(character));
        if (kWithoutCode.find(static_cast<char>(character)) != kWithoutCode.npos)
            EXPECT_EQ(code, 0x6F) << std::hex << character;
        else
            EXPECT_EQ(EbcToAscii(code), character);
    }
}

TEST(Ebcdic, ConvertsAndPadsNames)
{
    char padded[] = "AB\0#######";
    EXPECT_STREQ(AsciiToEbc(padded, 8), "\xC1\xC2\x40\x40\x40\x40\x40\x40");
    EXPECT_EQ(padded[9], '#');
    char longer[] = "AB";
    EXPECT_STREQ(AsciiToEbc(longer, 1), "\xC1\xC2");

    unsigned char ebcdic[] = "######";
    EXPECT_STREQ(reinterpret_cast<char*>(AsciiToEbc("A.1\xE9", ebcdic)), "\xC1\x4B\xF1\x51");
    EXPECT_STREQ(EbcToAscii(ebcdic, padded), "A.1\xE9");
}

TEST(Ebcdic, Collates)
{
    EXPECT_EQ(EbcCompare(Bytes("\xC1\x40"), Bytes("\xC1\xC4")), 0x40 - 0xC4);
    EXPECT_EQ(EbcCompare(Bytes("\xC1"), Bytes("\xC1\xC3")), -1);
    EXPECT_EQ(EbcCompare(Bytes("\xC1\xC3"), Bytes("\xC1")), 0xC3);
    EXPECT_EQ(EbcCompare(Bytes("\xC1"), Bytes("\xC1")), 0);
    EXPECT_EQ(EbcCompare(Bytes("\xC1"), nullptr), 0xC1);
    EXPECT_EQ(EbcCompare(nullptr, Bytes("")), -1);
    EXPECT_EQ(EbcCompare(nullptr, nullptr), 0);

    EXPECT_EQ(EbcCompFromAscii("xa", "xA"), -64);
    EXPECT_EQ(EbcCompFromAscii(L"1", L"A"), 48);
    EXPECT_EQ(EbcCompFromAscii("AB", "A"), 1);
    EXPECT_EQ(EbcCompFromAscii(nullptr, "A"), -1);
    EXPECT_EQ(EbcCompFromAscii("", nullptr), 0);
    EXPECT_EQ(EbcCompFromAscii("`a", "\x80z"), 0) << "neither has a code";
    EXPECT_EQ(EbcCompFromAscii(L"\x0141x", L"Az"), 0) << "the same low byte";
}
} // namespace

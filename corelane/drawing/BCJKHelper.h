#pragma once

#include "corelane/Export.h"

/// Tells Chinese, Japanese and Korean characters, and the double-byte code pages that hold them.
class CORELANE_API BCJKHelper
{
public:
    /// Also true for surrogates and for everything from U+FFFF up.
    static bool IsCJK(unsigned int code);
    static bool IncludeCJKChar(const wchar_t* text);

    // These five look at the first character only, and are false for a null or empty text.
    static bool IsGBCode(const wchar_t* text);   ///< In the ideograph rows of GB 2312.
    static bool IsGBKCode(const wchar_t* text);  ///< Two bytes in code page 936.
    static bool IsBig5Code(const wchar_t* text); ///< Two bytes in code page 950.
    static bool IsJapanese(const wchar_t* text); ///< Two bytes in code page 932.
    static bool IsKorean(const wchar_t* text);   ///< Two bytes in code page 949.

    /// 936 for an ideograph of GB 2312; else the first of 950, 932 and 949 that has the character in two bytes; else 0.
    static int GetDbcsCodepage(unsigned int character);

    static bool IsDbcsCpg(int codePage);
};

#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"

#include <string>
#include <string_view>

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CCIDFlexLexer
#include <FlexLexer.h>
#endif

/// Scans the clear text of a CIDFont; the grammar is CIDFontHeader.l. Strings are stored with their parentheses.
class BCIDDriver : public ScannerDriver<CCIDFlexLexer>
{
public:
    BCIDDriver(std::istream* input, TCIDFontHeader& header, BOlSubFontArray& subFonts)
        : ScannerDriver(input), m_header(header), m_subFonts(subFonts)
    {
    }

    /// Scans up to "StartData", or all of the input, and returns 0.
    int Scan();

    int cidMapOffset = 0;
    int fdBytes = 0;
    int gdBytes = 0;
    int cidCount = 0;
    int fdArrayCount = 0;
    int binaryLength = 0;

private:
    /// The first number of an array entry, such as "/StdHW", where the format allows the array.
    void SetFirstOfArray(std::string_view key, int TOlSubFont::*width, const char* text);

    TOlSubFont& SubFont() { return *m_subFonts.back(); }
    void BeginSubFont();
    void SetLenIV(const char* text);
    void SetBlueValues(const char* text);
    void SetBlueScale(const char* text);
    void CollectOtherSubrs();
    void EndOtherSubrs();

    TCIDFontHeader& m_header;
    BOlSubFontArray& m_subFonts;
    std::string m_otherSubrs;
};

#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"
#include "glyphkiln/outline/readers/TOlSubFont.h"

#include <string>
#include <string_view>
#include <vector>

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CCIDFlexLexer
#include <FlexLexer.h>
#endif

/// Scans the clear text of a CIDFont; the grammar is CIDFontHeader.l. Strings are stored with their parentheses.
/// An entry whose value is not what the key takes leaves its field as it was, and is listed by line: in `unreadable`
/// where the glyphs cannot be found without it, in `unkept` where a new save would write something else in its place.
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
    std::vector<std::string> unreadable;
    std::vector<std::string> unkept;

private:
    using ValueKind = PsValueKind;

    /// Where an entry whose value is not what its key takes is listed.
    enum class Listing
    {
        Unreadable,
        Unkept,
        None, ///< a save writes its own value in place of one it cannot carry
    };

    struct Entry
    {
        std::string_view key;
        ValueKind kind;
        bool needsDef; ///< the font defines the key with the value; else the value is only the first operand
        Listing listing;
        void (*take)(BCIDDriver& driver, const std::string& value);
    };

    static const Entry kEntries[];

    /// Starts the value of a key of `kEntries`.
    void BeginValue(std::string_view key, int state);
    void TakeValue(bool defined);

    static std::string NameOf(const std::string& value) { return value.substr(1); }
    void SetLenIV(const std::string& value);
    void SetBlueValues(const std::string& value);
    void SetBlueScale(const std::string& value);

    /// The first number of an array entry, such as "/StdHW", where the format allows the array.
    void SetFirstOfArray(std::string_view key, int TOlSubFont::*width, const char* text);

    TOlSubFont& SubFont() { return *m_subFonts.back(); }
    void BeginSubFont();
    void CollectOtherSubrs();
    void EndOtherSubrs();

    TCIDFontHeader& m_header;
    BOlSubFontArray& m_subFonts;
    std::string m_otherSubrs;

    const Entry* m_entry = nullptr;
};

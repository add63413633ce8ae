#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"

#include <string>
#include <string_view>

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CPFBFlexLexer
#include <FlexLexer.h>
#endif

/// Scans the clear text of a Type 1 font; the grammar is Type1Header.l. Strings are stored with their parentheses.
/// An entry whose value is not what the key takes, or that a new save would not write as the font has it, leaves its
/// field as it was and is listed by line in the header's `unkept`.
class BPFBDriver : public ScannerDriver<CPFBFlexLexer>
{
public:
    BPFBDriver(std::istream* input, TType1Header& header) : ScannerDriver(input), m_header(header) {}

    /// Scans all of the input and returns 0.
    int Scan();

    int encodingSize = 0;

private:
    /// An encoding that is an array is read in a state of its own.
    using ValueKind = PsValueKind;

    struct Entry
    {
        std::string_view key;
        ValueKind kind;
        void (*take)(BPFBDriver& driver, const std::string& value);
    };

    static const Entry kEntries[];

    void BeginValue(std::string_view key, int state);
    void TakeValue(bool defined);

    /// After "/Encoding count", at "array": whether that starts the encoding array.
    bool BeginEncodingArray();

    /// Takes a token of the encoding array; true at the "def" that ends it.
    bool TakeEncodingToken(std::string_view token);
    void EndEncoding();
    void RefuseEncodingEntry();

    void SetCreationDate();
    void SetEncodingName(const std::string& name);

    TType1Header& m_header;
    const Entry* m_entry = nullptr;

    /// How much of "dup code /name put" has been read, from 0 (none) to 3 (all but "put").
    int m_entryStep = 0;
    int m_entryLine = 0;
    std::string m_entryText;
    int m_entryCode = 0;
    std::string m_entryName;
};

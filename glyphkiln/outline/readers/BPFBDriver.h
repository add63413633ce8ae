#pragma once

#include "glyphkiln/outline/readers/FontHeaders.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CPFBFlexLexer
#include <FlexLexer.h>
#endif

/// Scans the clear text of a Type 1 font; the grammar is Type1Header.l. Strings are stored with their parentheses.
class BPFBDriver : public ScannerDriver<CPFBFlexLexer>
{
public:
    BPFBDriver(std::istream* input, TType1Header& header) : ScannerDriver(input), m_header(header) {}

    /// Scans all of the input and returns 0.
    int Scan();

    int encodingSize = 0;

private:
    void SetCreationDate();
    void SetFixedPitch(const char* definition);
    void AddEncodingEntries();

    TType1Header& m_header;
};

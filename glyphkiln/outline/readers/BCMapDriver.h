#pragma once

#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CMapFlexLexer
#include <FlexLexer.h>
#endif

/// Scans a CMap or a rearranged font into a loader; the grammar is CMap.l.
class BCMapDriver : public ScannerDriver<CMapFlexLexer>
{
public:
    BCMapDriver(std::istream* input, BCMapLoader& loader) : ScannerDriver(input), m_loader(loader) {}

    /// Scans all of the input and returns 0.
    int Scan();

    bool rearranged = false;
    bool cmapBegun = false;
    BAnsiStr name;

private:
    static BAnsiStr ValueBeforeDef(const char* text);
    static BAnsiStr StringBeforeDef(const char* text);

    void AddHeaderItem(const char* comment);
    void SetRearrangedName(const char* line);
    void AddComponent(const char* line);
    void AddCodeSpaceRange();
    void AddRange();

    BCMapLoader& m_loader;
    int m_component = -1;
};

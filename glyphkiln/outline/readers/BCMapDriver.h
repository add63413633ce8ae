#pragma once

#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"

#include <string>
#include <vector>

#ifndef FLEX_SCANNER
#undef yyFlexLexer
#define yyFlexLexer CMapFlexLexer
#include <FlexLexer.h>
#endif

/// The blocks whose entries the scanner reads one token at a time.
enum class CMapBlock
{
    CodeSpace, ///< entries of two codes
    CIDRange,  ///< two codes and a CID
    CIDChar,   ///< a code and a CID
    BFRange,   ///< as a CID range; read only in a rearranged font, where it leads to a component's codes
};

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
    void BeginBlock(CMapBlock block);
    void TakeEntryCode();
    void TakeEntryCID();
    void EndBlock();
    void NotRead();

    /// The tokens of the entry that is being read, as written.
    struct Entry
    {
        std::vector<int> codes;
        std::vector<int> codeBytes;
        std::string text;
        int line = 0;
    };

    void AddToEntry();
    void DropEntry();
    Entry FinishEntry();
    void AddCodeSpaceRange();
    void AddRange(int cid);

    BCMapLoader& m_loader;
    int m_component = -1;
    CMapBlock m_block = CMapBlock::CodeSpace;
    Entry m_entry;
};

#pragma once

#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/ScannerDriver.h"

#include <string>
#include <string_view>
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

/// The kinds of token outside the blocks, from which the entries of the header are read.
enum class PsToken
{
    Name,      ///< "/Name", slash included
    Word,      ///< a number, or a name without its slash
    String,    ///< "( ... )", without its outer parentheses
    HexString, ///< "< ... >"
    Delimiter, ///< "[", "]", "{", "}", "<<" or ">>"
    Other,     ///< a character that starts no token
};

/// The entries of the header that the reader takes.
enum class CMapKey
{
    None,
    CMapName,
    CMapVersion,
    CMapType,
    XUID,
    WMode,
    CIDSystemInfo,
    Registry,
    Ordering,
    Supplement,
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
    void AddHeaderItem(const char* comment);
    void SetRearrangedName(const char* line);
    void AddComponent(const char* line);
    void BeginBlock(CMapBlock block);
    void TakeEntryCode();
    void TakeEntryCID();
    void EndBlock();
    void NotRead();

    void TakeHeaderToken(PsToken kind);
    void TakeHeaderToken(PsToken kind, std::string_view text);
    /// A string ends: it is a token of the header, without its parentheses.
    void TakeHeaderString();
    /// A block, or the end of the text, ends an entry that is being read; so it is not read.
    void EndHeader();

    /// The tokens of the entry that is being read, as written.
    struct Entry
    {
        std::vector<int> codes;
        std::vector<int> codeBytes;
        std::string text;
        int line = 0;
    };

    /// Where the reader stands in the entries of the header.
    enum class HeaderStep
    {
        Between,     ///< before a key
        Value,       ///< after a key
        Def,         ///< after a value
        InfoForm,    ///< after "/CIDSystemInfo": "3 dict dup begin", or "<<"
        InfoEntries, ///< between "dup begin" and "end"
        InfoLiteral, ///< between "<<" and ">>"
        InfoDef,     ///< after the end of the system information
    };

    /// The header entry that is being read.
    struct HeaderEntry
    {
        CMapKey key = CMapKey::None;
        int line = 0;
        std::string shown; ///< the tokens from the key on, for a reason
        PsToken kind = PsToken::Other;
        std::string value;   ///< as written; of an array, dictionary or procedure, its tokens
        std::string closers; ///< the delimiters that close what the value has opened, the innermost last
        HeaderStep after = HeaderStep::Between; ///< where a value with its "def" leads
        int formTokens = 0;                     ///< of "3 dict dup begin", those read
        bool valueStarted = false;
    };

    /// A key that starts an entry here: every name between the entries, and one of the system information's keys
    /// within it. True when the token needs nothing more.
    bool StartsHeaderEntry(PsToken kind, std::string_view text);
    /// Keeps the token, and the line where the entry starts, for a reason.
    void ShowInHeaderEntry(PsToken kind, std::string_view text);
    /// A token of "3 dict dup begin" or the "<<" that start the system information; false for any other.
    bool TakeInfoFormToken(PsToken kind, std::string_view text);
    void StartHeaderEntry(CMapKey key, HeaderStep after, std::string_view name);
    void AddToHeaderValue(PsToken kind, std::string_view text);
    void TakeHeaderValue();
    void HeaderEntryNotRead();
    void NoteNotRead(int line, const std::string& text);

    void AddToEntry();
    void DropEntry();
    Entry FinishEntry();
    void AddCodeSpaceRange();
    void AddRange(int cid);

    BCMapLoader& m_loader;
    int m_component = -1;
    CMapBlock m_block = CMapBlock::CodeSpace;
    Entry m_entry;
    HeaderStep m_headerStep = HeaderStep::Between;
    HeaderEntry m_header;
};

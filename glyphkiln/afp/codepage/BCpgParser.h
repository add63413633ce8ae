#pragma once

#include "glyphkiln/afp/fields/BMoParser.h"
#include "glyphkiln/afp/fields/CodePageFields.h"

#include <ctime>
#include <map>
#include <string>

/// Encoding schemes of a code page.
constexpr int kEncodingNone = 0;
constexpr int kEncodingDoubleByte = 0x0200;
constexpr int kEncodingPcSingleByte = 0x2100;
constexpr int kEncodingEbcdicSingleByte = 0x6100;
constexpr int kEncodingEbcdicDoubleByte = 0x6200;
constexpr int kEncodingUnicode = 0x8200;

/// Reads a code page file.
class BCpgParser : public BMoParser
{
public:
    BCpgParser();

    bool HasBegin() const { return m_hasBegin; }
    bool HasEnd() const { return m_hasEnd; }
    const std::string& Name() const { return m_name; }
    const std::tm& CreationTime() const { return m_creationTime; }

    /// Where the file gives no encoding scheme, this holds the one that its space character suggests.
    const CodePageDescriptor& Descriptor() const { return m_descriptor; }
    const CodePageControl& Control() const { return m_control; }
    bool IsSingleByte() const;

    /// The GCGID of each code point.
    const std::map<int, std::string>& CodeMap() const { return m_codeMap; }

    /// The first Unicode value of each code point that has any.
    const std::map<int, unsigned>& UnicodeMap() const { return m_unicodeMap; }

private:
    void _OnBegin(const StructuredField& field);
    void _OnDescriptor(const StructuredField& field);
    void _OnControl(const StructuredField& field);
    void _OnIndex(const StructuredField& field);
    void _OnEnd(const StructuredField& field);

    bool m_hasBegin = false;
    bool m_hasEnd = false;
    std::string m_name;
    std::tm m_creationTime = {};
    CodePageDescriptor m_descriptor;
    CodePageControl m_control = {.defaultGcgid = {}, .groupLength = 0};
    std::map<int, std::string> m_codeMap;
    std::map<int, unsigned> m_unicodeMap;
};

/// The rule behind `TCpgUtilItem::doubleByte`: a Unicode page, or one that uses code points below those of EBCDIC's
/// double-byte pages without naming an encoding that rules this out.
bool IsDoubleByteCodePage(const BCpgParser& page);

/*
 * Gathers the fields of a code page into a name, two records and two maps keyed by code point. The
 * base class calls the handlers in file order, and that order matters. The index is split by the
 * group length that the control field left behind, and the control field derives an encoding only
 * where the descriptor gave none.
 */
#include "glyphkiln/afp/codepage/BCpgParser.h"

#include "glyphkiln/afp/fields/BeginField.h"

namespace
{

// Both bytes of the space must be the same blank: 0x20 twice gives 0x2100 for a single-byte group
// and 0x0200 otherwise.
int EncodingFromSpace(const CodePageControl& control)
{
    constexpr int kAsciiBlank = 0x20;
    const bool singleByte = control.groupLength == kSingleByteGroup;
    if (control.spaceSection == kEbcdicBlank && control.spaceCode == kEbcdicBlank)
        return singleByte ? kEncodingEbcdicSingleByte : kEncodingEbcdicDoubleByte;
    if (control.spaceSection == kAsciiBlank && control.spaceCode == kAsciiBlank)
        return singleByte ? kEncodingPcSingleByte : kEncodingDoubleByte;
    return kEncodingNone;
}

} // namespace

BCpgParser::BCpgParser()
{
    Register(FieldId::BeginCodePage, &BCpgParser::_OnBegin);
    Register(FieldId::CodePageDescriptor, &BCpgParser::_OnDescriptor);
    Register(FieldId::CodePageControl, &BCpgParser::_OnControl);
    Register(FieldId::CodePageIndex, &BCpgParser::_OnIndex);
    Register(FieldId::EndCodePage, &BCpgParser::_OnEnd);
}

bool BCpgParser::IsSingleByte() const
{
    // False until a control field has been read, since the group length starts at 0.
    return m_control.groupLength == kSingleByteGroup || m_control.groupLength == kSingleByteUnicodeGroup;
}

void BCpgParser::_OnBegin(const StructuredField& field)
{
    m_hasBegin = true;
    const BeginField begin = ReadBeginCodePage(field.data);
    if (!begin.name.empty())
        m_name = begin.name;
    m_creationTime = begin.creationTime.value_or(m_creationTime);
}

void BCpgParser::_OnDescriptor(const StructuredField& field)
{
    m_descriptor = ReadCodePageDescriptor(field.data);
}

void BCpgParser::_OnControl(const StructuredField& field)
{
    m_control = ReadCodePageControl(field.data);
    if (m_descriptor.encoding == kEncodingNone)
        m_descriptor.encoding = EncodingFromSpace(m_control);
}

void BCpgParser::_OnIndex(const StructuredField& field)
{
    const auto entries = ReadCodePageIndex(field.data, m_control.groupLength);
    // Fails without a message, so the caller has to supply a reason.
    if (!entries)
        return Fail();

    for (const CodePageEntry& entry : *entries)
    {
        const int code = static_cast<int>(entry.code);
        // Index fields add to the same map, and a code point that comes again replaces its earlier
        // GCGID.
        m_codeMap[code] = FromEbcdicText(entry.gcgid);
        if (entry.unicode)
            m_unicodeMap[code] = *entry.unicode;
    }
}

void BCpgParser::_OnEnd(const StructuredField&)
{
    m_hasEnd = true;
    Stop();
}

bool IsDoubleByteCodePage(const BCpgParser& page)
{
    constexpr std::size_t kFewestCodePoints = 4;
    constexpr int kFirstEbcdicCodePoint = 0x4000;

    const int encoding = page.Descriptor().encoding;
    if (encoding != kEncodingNone && encoding != kEncodingDoubleByte)
        return encoding == kEncodingUnicode;
    // The size is tested first, which also keeps `begin()` from being read on an empty map. Four
    // codes from 0x0020 on pass; a page that starts at 0x4040 does not.
    return page.CodeMap().size() >= kFewestCodePoints && page.CodeMap().begin()->first < kFirstEbcdicCodePoint;
}

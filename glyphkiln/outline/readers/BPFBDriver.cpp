#include "glyphkiln/outline/readers/BPFBDriver.h"

namespace
{
/// Old fonts write their codes in octal, as "8#101".
int ReadCharacterCode(std::string_view text)
{
    constexpr int kMinRadix = 2;
    constexpr int kMaxRadix = 36;

    const int number = GetLeadingInteger(text);
    const std::size_t mark = text.find('#');
    if (mark == std::string_view::npos || number < kMinRadix || number > kMaxRadix)
        return number;
    return GetLeadingInteger(text.substr(mark + 1), number);
}
} // namespace

void BPFBDriver::SetCreationDate()
{
    m_header.creationDate = CommentValue();
}

void BPFBDriver::SetFixedPitch(const char* definition)
{
    BAnsiStr value;
    GetPsDefValue(definition, value);
    m_header.fixedPitch = value.Find("true") >= 0;
}

// The match runs to the last "put" of its line, so it may hold several "dup 65 /A put".
void BPFBDriver::AddEncodingEntries()
{
    constexpr std::string_view kDup = "dup";

    const std::string_view line = Match();
    for (std::size_t dup = 0; dup != std::string_view::npos;)
    {
        const std::size_t code = dup + kDup.size();
        const std::size_t slash = line.find('/', code);
        if (slash == std::string_view::npos)
            return;

        const std::size_t nameEnd = line.find_first_of(" \t", slash);
        const BAnsiStr name = GetFirstToken(line.substr(0, nameEnd).substr(slash + 1));
        m_header.encoding[ReadCharacterCode(line.substr(code, slash - code))] = name.View();
        dup = FindIgnoringCase(line, kDup, nameEnd);
    }
}

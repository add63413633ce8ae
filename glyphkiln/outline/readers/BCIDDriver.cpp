#include "glyphkiln/outline/readers/BCIDDriver.h"

namespace
{
constexpr std::size_t kMaxOtherSubrsLength = 65535;
}

int BCIDDriver::FirstOfArray(const char* text)
{
    BAnsiStr numbers;
    GetBracketText(text, numbers);
    return GetLeadingInteger(numbers.View());
}

void BCIDDriver::BeginSubFont()
{
    m_subFonts.Emplace().lenIVOmitted = true;
}

void BCIDDriver::SetLenIV(const char* text)
{
    SubFont().lenIV = GetLeadingInteger(text);
    SubFont().lenIVOmitted = false;
}

void BCIDDriver::SetBlueValues(const char* text)
{
    // The numbers are written again as they stand, so anything else could change the program of a saved font.
    BAnsiStr numbers = SubFont().BlueValues;
    GetBracketText(text, numbers);
    if (IsPsNumberList(numbers.View()))
        SubFont().BlueValues = numbers;
}

void BCIDDriver::SetBlueScale(const char* text)
{
    const double scale = GetLeadingReal(text);
    SubFont().BlueScale = scale > 0 ? scale : TOlSubFont::kDefaultBlueScale;
}

void BCIDDriver::CollectOtherSubrs()
{
    if (m_otherSubrs.size() < kMaxOtherSubrsLength)
        m_otherSubrs += Match();
}

void BCIDDriver::EndOtherSubrs()
{
    m_otherSubrs += ']';
    GetBracketText(m_otherSubrs.c_str(), SubFont().OtherSubrs);
}

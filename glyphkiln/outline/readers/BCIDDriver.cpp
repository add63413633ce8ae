#include "glyphkiln/outline/readers/BCIDDriver.h"

#include "glyphkiln/outline/readers/PrivateHints.h"

#include <cmath>
#include <limits>

namespace
{
using namespace std::string_view_literals;

constexpr std::size_t kMaxOtherSubrsLength = 65535;
constexpr std::string_view kWordEnds = "\0\t\n\f\r ()<>[]{}/%"sv;
} // namespace

void BCIDDriver::SetFirstOfArray(std::string_view key, int TOlSubFont::*width, const char* text)
{
    // An array that the format forbids leaves the writer's own width, as one that the font lacks does.
    BAnsiStr array;
    GetBracketText(text, array);
    const std::vector<std::string_view> numbers = SplitPsWords(array.View());
    if (!AllowsNumbers(key, numbers))
        return;
    const double first = numbers.empty() ? 0 : std::trunc(GetLeadingReal(numbers.front()));
    if (std::abs(first) <= std::numeric_limits<int>::max())
        SubFont().*width = static_cast<int>(first);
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
    const std::string_view rest = TrimPsLeft(TextOrEmpty(text));
    const std::string_view number = rest.substr(0, rest.find_first_of(kWordEnds));
    const double scale = IsSoundPsNumber(number) ? GetLeadingReal(number) : 0;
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

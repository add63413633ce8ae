/*
 * Turns numbers into text with `std::to_chars`, which writes no terminator, so each string takes
 * its length from the returned end pointer.
 */
#include "glyphkiln/support/NumberText.h"

#include <cmath>
#include <limits>

namespace
{
std::string Text(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point, one more than `max_exponent10`. That
    // digit, the sign and the point make 3.
    constexpr int kSignAndPoint = 3;
    std::string text(std::numeric_limits<double>::max_exponent10 + kSignAndPoint + precision, '\0');
    text.resize(std::to_chars(text.data(), text.data() + text.size(), value, format, precision).ptr - text.data());
    return text;
}
} // namespace

std::string FixedText(double value, int decimals)
{
    return Text(value, std::chars_format::fixed, decimals);
}

std::string GeneralText(double value, int significantDigits)
{
    return Text(value, std::chars_format::general, significantDigits);
}

std::string ShortestText(double value)
{
    std::string text;
    // Whole numbers go through `int` because the shortest form of 100000 would be "1e+05".
    // Negative zero comes out as "0".
    if (value == std::trunc(value) && std::abs(value) <= std::numeric_limits<int>::max())
    {
        AppendNumber(text, static_cast<int>(value));
        return text;
    }
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string HexText(unsigned value, int minimumDigits)
{
    char digits[2 * sizeof value];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, value, 16).ptr);
    // The minimum only pads and never cuts: 10 with four digits gives "000a".
    if (const int missing = minimumDigits - static_cast<int>(text.size()); missing > 0)
        text.insert(0, missing, '0');
    return text;
}

#pragma once

// Numbers for PostScript and AFM text. Unlike printf, these do not look at the host's locale.

#include <charconv>
#include <concepts>
#include <string>

/// As "%d".
template <std::integral Integer>
void AppendNumber(std::string& text, Integer value)
{
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

/// As "%.*f".
std::string FixedText(double value, int decimals = 6);

/// As "%.*g".
std::string GeneralText(double value, int significantDigits = 6);

/// The fewest characters that read back as the value: a whole number that an `int` holds in decimal, any other in
/// fixed or exponent form, whichever is shorter ("0.039625", "-23", "3e+38"). The value must be finite.
std::string ShortestText(double value);

/// As "%0*x", in lower case.
std::string HexText(unsigned value, int minimumDigits);

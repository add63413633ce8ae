/*
 * Small readers for PostScript text: trimming, search without regard to case, numbers, bracketed
 * values and printable copies. The trimming and splitting functions return views into the caller's
 * text, which must outlive them. GetLeadingInteger and GetLeadingReal are lenient and give 0 where
 * no number starts, whereas the tests such as IsPsNumber want the whole text to be one; test first
 * where 0 and no number must be told apart.
 */
#include "glyphkiln/outline/readers/PsText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr auto kNotFound = std::string_view::npos;
constexpr int kMaxPrintableLength = 255;

bool SameLetter(char a, char b)
{
    // Folds ASCII letters only, whatever the locale; other bytes must be equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return lower(a) == lower(b);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && EqualsIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

std::optional<std::string_view> Enclosed(std::string_view text, char open, char close)
{
    // From the first opening to the last closing character, so inner pairs stay: (a (b) c) gives a
    // (b) c.
    const std::size_t first = text.find(open);
    const std::size_t last = text.rfind(close);
    if (first == kNotFound || last == kNotFound || last < first)
        return std::nullopt;
    return TrimPs(text.substr(first + 1, last - first - 1));
}

/// `from_chars` takes neither white space nor a plus sign.
std::string_view StartOfNumber(std::string_view text)
{
    text = TrimPsLeft(text);
    return text.starts_with('+') ? text.substr(1) : text;
}

/// Whether a number that no double holds is too small for one rather than too large: whether its first digit that is
/// not zero stands to the right of the units.
bool IsBelowOne(std::string_view number)
{
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<long long>(std::min(mantissa.find_first_of("123456789"), mantissa.size()));
    // The power of ten of the first digit that is not zero: 2 for 250, where the point counts as
    // standing at the end, and -3 for 0.001. Only the distance between the two positions matters,
    // so a leading minus sign changes nothing.
    const long long place = first < point ? point - first - 1 : point - first;

    long long exponent = 0;
    if (exponentAt != kNotFound)
    {
        const std::string_view digits = StartOfNumber(number.substr(exponentAt + 1));
        // Far beyond any double either way, and still far from the ends of a long long.
        constexpr long long kFar = 1LL << 40;
        // The caller has checked the syntax, so a failure here means an exponent too long for a
        // long long, and its sign alone decides.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc())
            exponent = digits.starts_with('-') ? -kFar : kFar;
        // Keeps the sum below from overflowing.
        exponent = std::clamp(exponent, -kFar, kFar);
    }
    return place + exponent < 0;
}
} // namespace

std::string_view TrimPsLeft(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
}

std::string_view TrimPsRight(std::string_view text)
{
    // For blank text npos + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string_view TrimPs(std::string_view text)
{
    return TrimPsLeft(TrimPsRight(text));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, SameLetter);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t start)
{
    // An iterator past the end would be invalid. The result counts from the beginning of the text,
    // not from start.
    if (start > text.size())
        return kNotFound;
    const auto found = std::search(text.begin() + start, text.end(), word.begin(), word.end(), SameLetter);
    return found == text.end() ? kNotFound : static_cast<std::size_t>(found - text.begin());
}

std::string EndLinesWithLineFeed(std::string_view text)
{
    std::string lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // A CR before an LF is kept, so the length and all offsets stay the same: a CR b CR LF
        // becomes a LF b CR LF. A CR at the very end is replaced too.
        if (lines[i] == '\r' && !text.substr(i + 1).starts_with('\n'))
            lines[i] = '\n';
    }
    return lines;
}

int GetLeadingInteger(std::string_view text, int base)
{
    text = StartOfNumber(text);
    int value = 0;
    // Out of range, from_chars leaves the value at 0, so the nearest limit is given instead: in
    // base 10, 99999999999 becomes the largest int.
    if (std::from_chars(text.data(), text.data() + text.size(), value, base).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return value;
}

double GetLeadingReal(std::string_view text)
{
    text = StartOfNumber(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads words such as inf and nan, which become 0 here. A number out of range
    // leaves the initial 0.
    return std::isfinite(value) ? value : 0;
}

bool IsPsInteger(std::string_view text)
{
    const std::string_view digits = text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // With its sign, so that the smallest integer is one; beyond 32 bits an interpreter reads a real.
    const std::string_view number = text.starts_with('+') ? digits : text;
    int value = 0;
    // from_chars sets the limit: -2147483648 passes and 2147483648 does not.
    return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc();
}

bool IsPsNumber(std::string_view text)
{
    // This and the next helper take what they match off the front of the text, so the calls below
    // must follow the order of the grammar.
    const auto digits = [&text] {
        const std::size_t count = std::min(text.find_first_not_of("0123456789"), text.size());
        text.remove_prefix(count);
        return count;
    };
    const auto sign = [&text] {
        if (text.starts_with('+') || text.starts_with('-'))
            text.remove_prefix(1);
    };

    sign();
    // Digits on both sides of the point are counted together, so 5. and .5 pass and a lone point
    // does not.
    std::size_t mantissa = digits();
    if (text.starts_with('.'))
    {
        text.remove_prefix(1);
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (text.starts_with('e') || text.starts_with('E'))
    {
        text.remove_prefix(1);
        sign();
        if (digits() == 0)
            return false;
    }
    // Anything left over, as in 12x or 16#FF, makes it no number.
    return text.empty();
}

bool IsSoundPsNumber(std::string_view text)
{
    if (text.size() > kMaxPsNumberLength || !IsPsNumber(text))
        return false;
    text = StartOfNumber(text);
    double value = 0;
    // Both ends of the range report the same error, so the digits decide: 1e-999 passes as being
    // close to 0, while 1e999 is refused.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return IsBelowOne(text);
    return FitsPsReal(value);
}

bool FitsPsReal(double value)
{
    // False for infinities, and for a NaN too, since comparisons with it fail.
    return std::abs(value) <= std::numeric_limits<float>::max();
}

std::vector<std::string_view> SplitPsWords(std::string_view text)
{
    // Line ends are not blanks here, unlike in TrimPs, and stay within a word.
    constexpr std::string_view kBlanks = " \t";

    std::vector<std::string_view> words;
    for (std::size_t start; (start = text.find_first_not_of(kBlanks)) != kNotFound;)
    {
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

bool IsPsNumberList(std::string_view text)
{
    // True for text without words.
    return std::ranges::all_of(SplitPsWords(text), [](std::string_view word) { return IsPsNumber(word); });
}

void GetPsDefValue(const char* text, BAnsiStr& value)
{
    constexpr std::string_view kDef = "def";
    constexpr std::string_view kReadOnly = " readonly";

    std::string_view rest = TrimPs(TextOrEmpty(text));
    // Leaves the value untouched, and keeps the subtraction below from wrapping.
    if (rest.size() <= kDef.size())
        return;
    // The def goes first, because readonly is recognised only at the end: /Foo readonly def
    // becomes /Foo readonly, then Foo readonly, then Foo. The extra 1 takes the separator before
    // def.
    if (EndsWithIgnoringCase(rest, kDef))
        rest = TrimPs(rest.substr(0, rest.size() - kDef.size() - 1));
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    if (EndsWithIgnoringCase(rest, kReadOnly))
        rest = TrimPs(rest.substr(0, rest.size() - kReadOnly.size()));
    value = BAnsiStr(rest);
}

void GetBracketText(const char* text, BAnsiStr& value)
{
    // Without a pair of brackets the value keeps what it had.
    if (const auto inside = Enclosed(TextOrEmpty(text), '[', ']'))
        value = BAnsiStr(*inside);
}

void GetParenText(BAnsiStr& text)
{
    if (const auto inside = Enclosed(text.View(), '(', ')'))
        text = BAnsiStr(*inside);
}

BAnsiStr GetFirstToken(std::string_view text)
{
    for (const char separator : {' ', '\r', '\n'})
    {
        if (const std::size_t end = text.find(separator); end != kNotFound)
            return BAnsiStr(TrimPs(text.substr(0, end)));
    }
    return BAnsiStr(TrimPs(text));
}

BAnsiStr GetFirstToken(const char* text)
{
    return GetFirstToken(TextOrEmpty(text));
}

std::string GetPrintableText(std::string_view source)
{
    constexpr unsigned char kDelete = 0x7F;

    std::string text;
    // The limit counts source bytes, including those dropped below. As unsigned char, bytes from
    // 0x80 up are kept; where char is signed they would compare below a space.
    for (const unsigned char byte : source.substr(0, kMaxPrintableLength))
    {
        if (byte == '\r' || byte == '\n')
            break;
        if (byte >= ' ' && byte != kDelete)
            text += static_cast<char>(byte);
    }
    return text;
}

char* CopyPrintableText(char* dest, const char* source, int max)
{
    const auto length = static_cast<std::size_t>(std::clamp(max, 0, kMaxPrintableLength));
    // Built before dest is cleared, so source and dest may be the same buffer.
    const std::string text = source ? GetPrintableText({source, length}) : std::string();
    // The limit leaves out the terminator, so dest needs one byte more than max, which is held to
    // 0 to 255. All of these bytes are cleared, not just the one after the text.
    std::fill_n(dest, length + 1, '\0');
    text.copy(dest, text.size());
    return dest;
}

std::string JoinFirst(const std::vector<std::string>& texts, std::size_t count)
{
    std::string joined;
    for (std::size_t i = 0; i < std::min(texts.size(), count); ++i)
        joined += (i == 0 ? "" : "; ") + texts[i];
    // Marks that texts were left out: a, b and c with a count of 2 give "a; b; ...".
    if (texts.size() > count)
        joined += "; ...";
    return joined;
}

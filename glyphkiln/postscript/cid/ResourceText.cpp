/*
 * Prepares the pieces of text that CID resources share: names, comments, version numbers, XUIDs
 * and the CIDSystemInfo dictionary. Loaded text is cleaned, cut down or replaced here before it is
 * placed in PostScript.
 */
#include "glyphkiln/postscript/cid/ResourceText.h"

#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/postscript/core/AppendText.h"
#include "glyphkiln/postscript/core/PSNames.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace
{
constexpr std::string_view kDigits = "0123456789";
constexpr int kXuidOrganisation = 116;

/// Whether there are words, between blanks and tabs, and PostScript reads each of them as an integer.
bool IsIntegerList(std::string_view text)
{
    // Each word must be used up to its end and fit an `int`, so "12a" and "99999999999" fail, as
    // does "+5", whose sign `from_chars` does not take.
    const std::vector<std::string_view> words = SplitPsWords(text);
    return !words.empty() && std::ranges::all_of(words, [](std::string_view word) {
        int value = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        return failure == std::errc() && end == word.data() + word.size();
    });
}

std::string Changed(std::string_view text, void (*change)(std::string&))
{
    std::string copy(text);
    change(copy);
    return copy;
}
} // namespace

std::string FormatCIDSystemInfo(const CIDSystemInfo& info, std::string_view lineEnd)
{
    std::string text;
    AppendText(text, "/CIDSystemInfo 3 dict dup begin", lineEnd);
    AppendText(text, "  /Registry (", Changed(info.registry, MakePSNameKeepSpace), ") def", lineEnd);
    AppendText(text, "  /Ordering (", Changed(info.ordering, MakePSNameKeepSpace), ") def", lineEnd);
    // Printed as a number without parentheses, so only the leading integer of the text is used.
    AppendText(text, "  /Supplement ", GetLeadingInteger(info.supplement), " def", lineEnd);
    AppendText(text, "end def", lineEnd, lineEnd);
    return text;
}

// Takes digits with at most one dot: "2.0.1 beta" gives "2.0". Without any digits, as in "beta" or
// ".", the fallback is returned.
std::string_view GetVersionNumber(std::string_view version, std::string_view fallback)
{
    version = TrimPsLeft(version);
    std::size_t end = version.find_first_not_of(kDigits);
    if (end != std::string_view::npos && version[end] == '.')
        end = version.find_first_not_of(kDigits, end + 1);

    const std::string_view number = version.substr(0, end);
    return number.empty() || number == "." ? fallback : number;
}

std::string MakeRandomXuid()
{
    // Drawn before `middle` though printed after it; swapping the two calls would change the
    // result for a given seed.
    const int last = std::rand() & 0xFFFFFF;
    const int middle = std::rand() & 0xFFFF;
    std::string text;
    AppendText(text, kXuidOrganisation, " ", middle, " ", last);
    return text;
}

std::string CarriedXuid(std::string_view loaded)
{
    // The text ends up between the brackets of an array, so anything but integers is replaced by a
    // new XUID, as is an empty text.
    return IsIntegerList(loaded) ? std::string(loaded) : MakeRandomXuid();
}

std::string AsPSName(std::string_view text)
{
    return Changed(text, MakePSName);
}

std::string AsPSComment(std::string_view text)
{
    return Changed(text, MakePSComment);
}

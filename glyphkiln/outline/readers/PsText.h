#pragma once

// Cutting values out of the lines of a PostScript font header. All texts are in the ANSI code page.

#include "corelane/strings/BAnsiStr.h"

#include <string>
#include <string_view>
#include <vector>

/// Null is the empty text.
inline std::string_view TextOrEmpty(const char* text)
{
    return text ? text : "";
}

/// Without blanks, tabs, CR and LF at its start, at its end, and at both.
std::string_view TrimPsLeft(std::string_view text);
std::string_view TrimPsRight(std::string_view text);
std::string_view TrimPs(std::string_view text);

/// Only A to Z have a case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t start = 0);

/// A copy in which every CR that no LF follows has become a LF.
std::string EndLinesWithLineFeed(std::string_view text);

/// The number that the text starts with, after white space; 0 when there is none. Unlike `atoi` and `atof`, these
/// ignore the host's locale, and an integer out of range becomes the nearest `int`.
int GetLeadingInteger(std::string_view text, int base = 10);
double GetLeadingReal(std::string_view text);

/// Whether the text is one integer in decimal that an interpreter reads as an integer: one that an `int` holds.
bool IsPsInteger(std::string_view text);

/// Whether the text is one number as PostScript writes it in decimal: "-23", "0.039625", ".5" or "1e-3".
bool IsPsNumber(std::string_view text);

/// Whether an interpreter reads the text as such a number and keeps its value: it has no more characters than
/// `kMaxPsNumberLength`, and a 32-bit real, which is what an interpreter makes of it, holds it. A number beyond the
/// largest real is refused, as interpreters refuse it; one too small for a real is taken, as they take it for zero.
bool IsSoundPsNumber(std::string_view text);

/// Interpreters refuse longer numbers (Ghostscript from 312 characters on), whatever their value.
inline constexpr std::size_t kMaxPsNumberLength = 255;

/// Whether a 32-bit real holds the value, to within its precision; never for an infinity or NaN.
bool FitsPsReal(double value);

/// The words of the text, between blanks and tabs.
std::vector<std::string_view> SplitPsWords(std::string_view text);

/// The first `count` texts between "; ", and "; ..." after them when there are more.
std::string JoinFirst(const std::vector<std::string>& texts, std::size_t count);

/// Whether every word of the text, between blanks and tabs, is such a number. True for a text without words.
bool IsPsNumberList(std::string_view text);

/// The value in what follows the key of a "/Key value def" line, without a leading slash or a trailing "readonly".
/// Leaves `value` alone when the trimmed text is shorter than four characters.
void GetPsDefValue(const char* text, BAnsiStr& value);

/// What stands between the first "[" and the last "]", trimmed. Leaves `value` alone when there is no such pair.
void GetBracketText(const char* text, BAnsiStr& value);

/// Reduces `text` to what stands between its first "(" and its last ")", trimmed, when there is such a pair.
void GetParenText(BAnsiStr& text);

/// The text up to its first blank (without one: its first CR, else its first LF), trimmed.
BAnsiStr GetFirstToken(std::string_view text);
BAnsiStr GetFirstToken(const char* text);

/// The first line within the first 255 bytes of `source`, without control characters. Zero bytes are dropped too, so
/// Latin text in UTF-16, as a name table holds it, comes out as plain text.
std::string GetPrintableText(std::string_view source);

/// `GetPrintableText` of the `max` bytes at `source`, which need no terminator. `dest` must have room for
/// min(`max`, 255) + 1 bytes, and is returned.
char* CopyPrintableText(char* dest, const char* source, int max);

/*
 * Turns names and comments into text that can stand in a PostScript font. The makers build on each
 * other: MakePSComment does the basic work, the name functions replace further characters, and
 * MakeGlyphPSName adds an underscore in front where needed. AssignPSNames then makes the results
 * unique in two passes.
 */
#include "glyphkiln/postscript/core/PSNames.h"

#include <algorithm>
#include <unordered_map>

namespace
{
using namespace std::string_view_literals;

constexpr std::string_view kDelimiters = "()[]<>\\/{}";
constexpr std::array kSwitchingWords{"currentfile"sv, "closefile"sv, "eexec"sv, "StartData"sv, "/Subrs"sv, "/lenIV"sv};
constexpr std::array kCharStringsOperators{"RD"sv,  "ND"sv,       "string"sv, "exch"sv, "readstring"sv,
                                           "pop"sv, "noaccess"sv, "def"sv,    "end"sv};

void ReplaceByUnderscores(std::string& text, std::string_view characters)
{
    std::ranges::replace_if(
        text, [&](char character) { return std::ranges::count(characters, character) != 0; }, '_');
}

bool IsControl(char character)
{
    // Without the cast, bytes from 0x80 on would be negative where char is signed, and would count
    // as control characters.
    return static_cast<unsigned char>(character) < ' ' || character == '\x7F';
}
} // namespace

void MakePSComment(std::string& text)
{
    std::ranges::replace_if(text, IsControl, ' ');
    for (const std::string_view word : kSwitchingWords)
    {
        for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos;)
            text[++at] = '_';
    }
}

void MakePSNameKeepSpace(std::string& text)
{
    ReplaceByUnderscores(text, kDelimiters);
    MakePSComment(text);
}

void MakePSName(std::string& text)
{
    MakePSNameKeepSpace(text);
    // Comes last, so that blanks made from control characters become underscores as well.
    ReplaceByUnderscores(text, " %");
}

std::string MakeGlyphPSName(std::string name)
{
    MakePSName(name);

    // Behind its slash, the name could begin one of the switching words.
    const auto startsWord = [&](std::string_view word) { return word[0] == '/' && name.starts_with(word.substr(1)); };
    // So "def" becomes "_def", "Subrs" becomes "_Subrs", and an empty name "_".
    if (name.empty() || std::ranges::count(kCharStringsOperators, name) != 0 ||
        std::ranges::any_of(kSwitchingWords, startsWord))
        name.insert(name.begin(), '_');
    return name;
}

void AssignPSNames(OutlineCore& core)
{
    // The keys are the names taken, each with the latest suffix that was tried on it.
    std::unordered_map<std::string, int> taken(core.glyphList.size());
    std::vector<TGlyph*> renamed;
    for (TGlyph& glyph : core.glyphList)
    {
        glyph.psName = MakeGlyphPSName(glyph.name);
        // A name that had to be altered is not reserved yet, so a later glyph that really has that
        // name can keep it.
        if (glyph.psName != glyph.name || !taken.try_emplace(glyph.psName).second)
            renamed.push_back(&glyph);
    }

    for (TGlyph* glyph : renamed)
    {
        const std::string wanted = glyph->psName;
        // For the names "a", "a" and "a.1", the second glyph finds "a" and "a.1" taken and becomes
        // "a.2".
        while (!taken.try_emplace(glyph->psName).second)
            glyph->psName = wanted + '.' + std::to_string(++taken[wanted]);
    }
}

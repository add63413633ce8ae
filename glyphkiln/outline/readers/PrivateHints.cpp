/*
 * Reads font-wide hints from PostScript text without running it, and holds them to the limits of
 * the format. Tokens cuts the text into views, and HintReader walks the top level of the
 * dictionary and gathers the definition behind each key it knows. Two tables tie keys to members
 * of TPrivateHints; reading, scaling and dropping loop over them, so a new array or number entry
 * needs a field and a table row. WrittenHints scales a copy and then applies the limits again.
 */
#include "glyphkiln/outline/readers/PrivateHints.h"

#include "glyphkiln/outline/readers/PsText.h"
#include "glyphkiln/support/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <span>

namespace
{
using namespace std::string_view_literals;
using Numbers = TPrivateHints::Numbers;

/// How many numbers the format lets an array entry hold.
struct ArrayLimits
{
    std::size_t minCount = 0;
    std::size_t maxCount = 0;
    bool pairs = false; ///< zones, each from its lower to its upper edge
};

constexpr ArrayLimits kBlueZones = {.maxCount = 14, .pairs = true};
constexpr ArrayLimits kOtherBlueZones = {.maxCount = 10, .pairs = true};
constexpr ArrayLimits kStandardStem = {.minCount = 1, .maxCount = 1};
constexpr ArrayLimits kSnapWidths = {.maxCount = 12};

struct ArrayEntry
{
    std::string_view key;
    // A pointer to a member, so that one loop can serve the whole table on whichever hints object
    // it is given.
    std::optional<Numbers> TPrivateHints::*value;
    ArrayLimits limits;
};

struct NumberEntry
{
    std::string_view key;
    std::optional<std::string> TPrivateHints::*value;
    bool length = true; ///< a distance, in the units of the font; else a scale, in the inverse of those units
};

constexpr std::array kArrayEntries{ArrayEntry{"/BlueValues", &TPrivateHints::blueValues, kBlueZones},
                                   ArrayEntry{"/OtherBlues", &TPrivateHints::otherBlues, kOtherBlueZones},
                                   ArrayEntry{"/FamilyBlues", &TPrivateHints::familyBlues, kBlueZones},
                                   ArrayEntry{"/FamilyOtherBlues", &TPrivateHints::familyOtherBlues, kOtherBlueZones},
                                   ArrayEntry{"/StdHW", &TPrivateHints::stdHW, kStandardStem},
                                   ArrayEntry{"/StdVW", &TPrivateHints::stdVW, kStandardStem},
                                   ArrayEntry{"/StemSnapH", &TPrivateHints::stemSnapH, kSnapWidths},
                                   ArrayEntry{"/StemSnapV", &TPrivateHints::stemSnapV, kSnapWidths}};
constexpr std::array kNumberEntries{NumberEntry{"/BlueScale", &TPrivateHints::blueScale, false},
                                    NumberEntry{"/BlueShift", &TPrivateHints::blueShift},
                                    NumberEntry{"/BlueFuzz", &TPrivateHints::blueFuzz}};
constexpr std::string_view kForceBold = "/ForceBold";

/// The dictionary's own entries come before these.
constexpr std::array kSectionKeys{"/Subrs"sv, "/CharStrings"sv};
// Type 1 fonts commonly name their own defining procedures ND or |-, so these end an entry as def
// does.
constexpr std::array kDefiners{"def"sv, "ND"sv, "|-"sv};
constexpr std::array kAccessWords{"readonly"sv, "noaccess"sv, "executeonly"sv};
constexpr std::array kBooleans{"true"sv, "false"sv};

// The sv suffix counts the leading NUL; a view made from the plain literal would stop there and be
// empty.
constexpr std::string_view kWhiteSpace = "\0\t\n\f\r "sv;
constexpr std::string_view kDelimiters = "()<>[]{}/%";
constexpr std::string_view kWordEnds = "\0\t\n\f\r ()<>[]{}/%"sv;

bool IsOneOf(std::string_view token, std::span<const std::string_view> words)
{
    return std::ranges::find(words, token) != words.end();
}

const ArrayLimits& LimitsOf(std::string_view key)
{
    // The key must be one of kArrayEntries, as the result of the search is dereferenced at once.
    return std::ranges::find(kArrayEntries, key, &ArrayEntry::key)->limits;
}

/// Numbers that an interpreter takes for the entry; others make it refuse the whole font.
template <typename Number>
bool Allows(const ArrayLimits& limits, const std::vector<Number>& numbers)
{
    // For blue values, 14 numbers pass, 13 lack a pair and 16 are too many. An empty list passes
    // where minCount is 0, so an entry can be present and empty, which is not the same as absent.
    return numbers.size() >= limits.minCount && numbers.size() <= limits.maxCount &&
           (!limits.pairs || numbers.size() % 2 == 0) &&
           std::ranges::all_of(numbers, [](std::string_view number) { return IsSoundPsNumber(number); });
}

/// Distances are shifts of zones and bands, which interpreters refuse below 0; a scale may have any sign.
bool Allows(const NumberEntry& entry, std::string_view number)
{
    return IsSoundPsNumber(number) && !(entry.length && GetLeadingReal(number) < 0);
}

/// A distance in the units of the font as a whole number of another, rounded half away from zero; the value itself
/// where the units are the same.
std::string ScaledLength(std::string_view number, double scale)
{
    const double value = GetLeadingReal(number);
    // At scale 0.5, 25 becomes 12.5 and then 13, and -25 becomes -13. At scale 1 a fraction such
    // as 0.5 is kept, as nothing is rounded.
    return ShortestText(scale == 1 ? value : std::round(value * scale));
}

/// The tokens of PostScript text: words, names, delimiters, and strings whole. Comments are skipped.
class Tokens
{
public:
    // The tokens are views into this text, which must outlive them; what goes into the hints is
    // copied to strings.
    explicit Tokens(std::string_view text) : m_text(text) {}

    /// Empty at the end.
    std::string_view Next()
    {
        SkipSpaceAndComments();
        // TokenLength reads the first character, so empty text is handled here. For other text it
        // gives at least 1, so the loops that call Next advance, and an empty token can only mean
        // the end.
        const std::size_t length = m_text.empty() ? 0 : TokenLength();
        const std::string_view token = m_text.substr(0, length);
        m_text.remove_prefix(length);
        return token;
    }

private:
    void SkipSpaceAndComments()
    {
        for (;;)
        {
            // Where only white space is left, the search gives npos, and the minimum turns that
            // into the whole rest.
            m_text.remove_prefix(std::min(m_text.find_first_not_of(kWhiteSpace), m_text.size()));
            if (!m_text.starts_with('%'))
                return;
            // The line end itself stays and goes as white space in the next round, which may find
            // another comment.
            m_text.remove_prefix(std::min(m_text.find_first_of("\r\n"), m_text.size()));
        }
    }

    std::size_t WordLength(std::size_t start) const
    {
        return std::min(m_text.find_first_of(kWordEnds, start), m_text.size());
    }

    std::size_t TokenLength() const
    {
        switch (m_text[0])
        {
        case '(':
            return StringLength();
        case '<':
        case '>':
            // Doubled brackets are one token. A single < starts a hexadecimal string that runs
            // through its >, so <1F> has length 4; without a > it takes the rest of the text.
            if (m_text.size() > 1 && m_text[1] == m_text[0])
                return 2;
            return m_text[0] == '<' ? std::min(m_text.find('>'), m_text.size() - 1) + 1 : 1;
        case '/':
            // A name with two slashes keeps both, so it does not match a key that is written with
            // one.
            return WordLength(m_text.starts_with("//") ? 2 : 1);
        default:
            return kDelimiters.find(m_text[0]) != std::string_view::npos ? 1 : WordLength(0);
        }
    }

    /// Parentheses nest, and a backslash escapes the character after it.
    std::size_t StringLength() const
    {
        // Taking strings whole keeps a bracket, a key or a def inside one from being read as code.
        // In (a\)b) the escaped parenthesis is skipped and the last one brings the depth to 0 at
        // index 5, so the length is 6. A string that does not close takes the rest of the text.
        int depth = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i)
        {
            if (m_text[i] == '\\')
                ++i;
            else if (m_text[i] == '(')
                ++depth;
            else if (m_text[i] == ')' && --depth == 0)
                return i + 1;
        }
        return m_text.size();
    }

    std::string_view m_text;
};

/// What a definition holds, from its key to the "def" that ends it.
struct Definition
{
    std::vector<std::string_view> values; ///< the words outside arrays and procedures; "[" for such a one
    std::vector<Numbers> numberArrays;    ///< at any depth, in the order in which they close
};

// Makes a single pass, as the tokens are used up on the way. An entry that is already set is left
// alone, so the first allowed definition wins, while a refused one leaves the entry open to a
// later definition.
class HintReader
{
public:
    HintReader(std::string_view text, TPrivateHints& hints) : m_tokens(text), m_hints(hints) {}

    void Read()
    {
        // Keys count only outside brackets, so one inside a procedure is passed over. A stray
        // closing bracket leaves the depth at 0 instead of hiding the keys after it.
        int depth = 0;
        for (std::string_view token; !m_ended && !(token = m_tokens.Next()).empty();)
        {
            if (token == "[" || token == "{")
                ++depth;
            else if (token == "]" || token == "}")
                depth = std::max(depth - 1, 0);
            else if (depth == 0 && IsOneOf(token, kSectionKeys))
                return;
            else if (depth == 0)
                ReadEntry(token);
        }
    }

private:
    void ReadEntry(std::string_view key)
    {
        for (const auto [name, value, limits] : kArrayEntries)
        {
            // The test for an empty entry comes before ReadDefinition, which uses up tokens. The
            // definition of an entry that is already set is left to Read, whose depth count steps
            // over its arrays.
            if (key == name && !(m_hints.*value))
            {
                const std::optional<Definition> definition = ReadDefinition();
                if (!definition)
                    continue;
                const auto allowed = [&](const Numbers& numbers) { return Allows(limits, numbers); };
                // Searched from the back: after arrays of 12 and then 13 snap widths, the 13 are
                // refused and the 12 taken. If no array passes, the entry stays empty.
                const auto last = std::ranges::find_if(definition->numberArrays | std::views::reverse, allowed);
                if (last != definition->numberArrays.rend())
                    m_hints.*value = *last;
            }
        }
        for (const NumberEntry& entry : kNumberEntries)
        {
            if (key == entry.key && !(m_hints.*entry.value))
            {
                const std::optional<Definition> definition = ReadDefinition();
                // A single value is required: /BlueFuzz 1 def has one, but 1 2 mul has three and
                // would need an interpreter. An array or procedure is listed as "[", which is no
                // number and so is refused too.
                if (definition && definition->values.size() == 1 && Allows(entry, definition->values[0]))
                    m_hints.*entry.value = std::string(definition->values[0]);
            }
        }
        if (key == kForceBold && !m_hints.forceBold)
        {
            const std::optional<Definition> definition = ReadDefinition();
            // Only the two boolean words set the entry; any other word leaves it empty instead of
            // counting as false.
            if (definition && definition->values.size() == 1 && IsOneOf(definition->values[0], kBooleans))
                m_hints.forceBold = definition->values[0] == "true";
        }
    }

    /// None when the definition has no end, or brackets that do not pair.
    std::optional<Definition> ReadDefinition()
    {
        // Starts after the key and uses up tokens even when it fails, so the caller goes on behind
        // whatever was read.
        Definition definition;
        // The arrays and procedures that are open, innermost last: the numbers of an array that holds nothing else.
        std::vector<std::optional<Numbers>> open;
        // The bracket that has to close each open one, pushed and popped in step with open.
        std::string closers;
        for (std::string_view token; !(token = m_tokens.Next()).empty();)
        {
            if (token == "[" || token == "{")
            {
                // An array starts as an empty list of numbers. A procedure starts as none, since
                // numbers in it are code and not a value.
                open.push_back(token == "[" ? std::optional(Numbers()) : std::nullopt);
                closers += token == "[" ? ']' : '}';
            }
            else if (token == "]" || token == "}")
            {
                if (closers.empty() || closers.back() != token[0])
                    return std::nullopt;
                // Stored before the pop, and only if nothing but numbers came in between. For {[1
                // 2]} the inner array is stored here, and the closing brace then adds "[" to the
                // values.
                if (open.back())
                    definition.numberArrays.push_back(std::move(*open.back()));
                open.pop_back();
                closers.pop_back();
                // The enclosing array now holds something other than numbers, so it cannot count
                // as a number array itself.
                if (!open.empty())
                    open.back().reset();
                else
                    definition.values.push_back("[");
            }
            else if (!open.empty())
            {
                // One word that is no number spoils the array for good: in [1 x 2] the x resets
                // the list, and the 2 finds none to join.
                if (open.back() && IsPsNumber(token))
                    open.back()->emplace_back(token);
                else
                    open.back().reset();
            }
            else if (IsOneOf(token, kDefiners))
            {
                // Reached only outside all brackets, so a def within a procedure does not end the
                // entry.
                return definition;
            }
            else if (IsOneOf(token, kSectionKeys))
            {
                // The definition had no end before the section began. The key is already used up,
                // so Read could not see it and has to be told to stop.
                m_ended = true;
                return std::nullopt;
            }
            else if (!IsOneOf(token, kAccessWords))
            {
                definition.values.push_back(token);
            }
        }
        return std::nullopt;
    }

    Tokens m_tokens;
    TPrivateHints& m_hints;
    bool m_ended = false;
};

} // namespace

void ReadPrivateHints(std::string_view text, TPrivateHints& hints)
{
    HintReader(text, hints).Read();
}

void DropUnsoundHints(TPrivateHints& hints)
{
    for (const auto [name, value, limits] : kArrayEntries)
    {
        // One refused number or a wrong count drops the whole array; it is not trimmed to fit.
        if (hints.*value && !Allows(limits, *(hints.*value)))
            (hints.*value).reset();
    }
    for (const NumberEntry& entry : kNumberEntries)
    {
        if (hints.*entry.value && !Allows(entry, *(hints.*entry.value)))
            (hints.*entry.value).reset();
    }
}

TPrivateHints WrittenHints(const TPrivateHints& hints, double scale)
{
    // Works on a copy, so the caller's hints keep the words of the font. ForceBold has no unit and
    // passes unchanged.
    TPrivateHints written = hints;
    for (const auto [name, value, limits] : kArrayEntries)
    {
        if (written.*value)
        {
            for (std::string& number : *(written.*value))
                number = ScaledLength(number, scale);
        }
    }
    for (const auto [name, value, length] : kNumberEntries)
    {
        // The blue scale is an inverse length and goes the other way: at scale 2, a blue shift of
        // 7 becomes 14 and a blue scale of 0.04 becomes 0.02. The scale must therefore not be 0.
        if (std::optional<std::string>& number = written.*value)
            *number = length ? ScaledLength(*number, scale) : ShortestText(GetLeadingReal(*number) / scale);
    }
    // Has to come last, since scaling can carry a number beyond the range of a 32-bit real.
    DropUnsoundHints(written);
    return written;
}

bool AllowsNumbers(std::string_view key, const std::vector<std::string_view>& numbers)
{
    return Allows(LimitsOf(key), numbers);
}

void DropUnsoundHints(TOlSubFont& dict)
{
    // Text without words gives an empty list, which is allowed, so a dictionary with no blue
    // values stays as it is.
    if (!AllowsNumbers("/BlueValues", SplitPsWords(dict.BlueValues.View())))
        dict.BlueValues = BAnsiStr();
    // The test also fails for a NaN, which is then replaced by the default.
    if (!FitsPsReal(dict.BlueScale))
        dict.BlueScale = TOlSubFont::kDefaultBlueScale;
}

#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/outline/readers/PsText.h"

#include <istream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the key of an entry takes, as the scanners read the object that follows it.
enum class PsValueKind
{
    Integer,
    Number,
    Boolean,
    Name,     ///< a literal name, "/Name"
    String,   ///< with its parentheses
    Array,    ///< of numbers, with its brackets
    Text,     ///< a string; a number or a name stands for its own text
    Encoding, ///< the name of a predefined encoding
};

/// A name that is looked up, as the predefined encodings are named.
inline bool IsPsExecutableName(std::string_view value)
{
    return !value.empty() && std::string_view("/([<").find(value[0]) == std::string_view::npos && !IsPsNumber(value);
}

inline bool IsPsLiteralName(std::string_view value)
{
    return value.size() > 1 && value[0] == '/' && value[1] != '/';
}

inline bool IsPsValueOf(std::string_view value, PsValueKind kind)
{
    const bool string = value.starts_with('(') && value.ends_with(')');
    switch (kind)
    {
    case PsValueKind::Integer:
        return IsPsInteger(value);
    case PsValueKind::Number:
        return IsPsNumber(value);
    case PsValueKind::Boolean:
        return value == "true" || value == "false";
    case PsValueKind::Name:
        return IsPsLiteralName(value);
    case PsValueKind::String:
        return string;
    case PsValueKind::Array:
        return value.starts_with('[') && value.ends_with(']');
    case PsValueKind::Text:
        return string || IsPsLiteralName(value) || IsPsExecutableName(value) || IsPsNumber(value);
    case PsValueKind::Encoding:
        return IsPsExecutableName(value);
    }
    return false;
}

/// What the drivers of the generated scanners have in common. A driver adds `Scan`, whose body is its grammar.
template <typename Lexer>
class ScannerDriver : public Lexer
{
public:
    explicit ScannerDriver(std::istream* input) : Lexer(input) {}

    bool hasSignature = false; ///< The "%!" line of this kind of resource has been seen.
    bool commentsEnded = false;
    BString errorText;

protected:
    /// The generated code goes on after reporting, which it cannot do without its buffer.
    void LexerError(const char* message) override
    {
        if (std::string_view(message).starts_with("out of dynamic memory"))
            throw std::bad_alloc();
        errorText = BString(message);
    }

    /// The text that the current rule has matched, and the part of it after the keyword that it starts with.
    std::string_view Match() const { return {this->YYText(), static_cast<std::size_t>(this->YYLeng())}; }
    const char* After(std::string_view keyword) const { return this->YYText() + keyword.size(); }

    /// The value of a matched "%%Key: value" comment.
    BAnsiStr CommentValue() const { return BAnsiStr(TrimPs(Match().substr(Match().find(':') + 1))); }

    /// A rule that fails at the end of the line has read all of it, so a long line full of keywords would take time
    /// with the square of its length. No sound line has that many, and the rest of one that does is skipped.
    void CountFalseStart()
    {
        constexpr int kMaxFalseStartsPerLine = 64;

        if (std::exchange(m_falseStartLine, this->lineno()) != this->lineno())
            m_falseStarts = 0;
        if (++m_falseStarts <= kMaxFalseStartsPerLine)
            return;
        for (int character = this->yyinput(); character > 0 && character != '\n';)
            character = this->yyinput();
    }

    // The value of a key, token by token, while the grammar moves between its states: the object after the key, and
    // the line of the key, to name it by where a value is not what the key takes.

    void StartValue(int state)
    {
        m_valueLine = this->lineno();
        m_resumeState = state;
        m_value.clear();
        m_arrayDepth = 0;
    }

    void AddValueSpace()
    {
        // Inside an array the text is kept as it stands, but for line ends and comments, which become one blank.
        if (!InValueArray())
            return;
        const std::string_view space = Match();
        m_value += space.find_first_not_of(" \t") == std::string_view::npos ? space : " ";
    }

    void OpenValueArray()
    {
        m_value += '[';
        ++m_arrayDepth;
    }

    /// Whether that ends the value.
    bool CloseValueArray()
    {
        m_value += ']';
        return --m_arrayDepth == 0;
    }

    bool InValueArray() const { return m_arrayDepth > 0; }
    void SetValueToken() { m_value = Match(); }
    void AddValueToken() { m_value += Match(); }
    int Resume() const { return m_resumeState; }

    // A string, with its parentheses, which may hold others in balance.

    void BeginString(int state)
    {
        m_stringState = state;
        m_stringDepth = 1;
        m_string.assign(1, '(');
        m_stringLine = this->lineno();
    }

    void OpenString()
    {
        m_string += '(';
        ++m_stringDepth;
    }

    void AddStringText() { m_string += Match(); }

    /// The string as read so far, with its parentheses, and the line on which it begins.
    std::string_view StringText() const { return m_string; }
    int StringLine() const { return m_stringLine; }
    /// Whether that ends the string.
    bool CloseString()
    {
        m_string += ')';
        return --m_stringDepth == 0;
    }

    /// The state to go on in: `afterValue` where the string was begun in `valueState`, as a key's value.
    int EndString(int valueState, int afterValue)
    {
        if (m_stringState != valueState)
            return m_stringState;
        m_value = std::move(m_string);
        return afterValue;
    }

    /// Adds "line N: key value" for an entry whose value is not what the key takes; a font that has many is named
    /// by its first ones.
    static void ListEntry(std::vector<std::string>& list, int line, std::string_view key, std::string_view value)
    {
        constexpr std::size_t kMaxListed = 100;
        constexpr std::size_t kMaxQuotedLength = 40;

        if (list.size() < kMaxListed)
            list.push_back("line " + std::to_string(line) + ": " + std::string(key) + " " +
                           std::string(TrimPs(value.substr(0, kMaxQuotedLength))));
    }

    std::string m_value;
    int m_valueLine = 0;

private:
    int m_falseStartLine = 0;
    int m_falseStarts = 0;

    int m_resumeState = 0;
    int m_arrayDepth = 0;

    int m_stringState = 0;
    int m_stringDepth = 0;
    int m_stringLine = 0;
    std::string m_string;
};

/// The input of a scanner. It ends at a zero byte, which no header has and which makes a scanner read its token anew.
inline std::istringstream MakeScannerInput(std::string_view text)
{
    return std::istringstream(std::string(text.substr(0, text.find('\0'))));
}

#ifdef FLEX_SCANNER
// Every refill scans the current token again, so a long one must not come in small portions.
#define YY_READ_BUF_SIZE 0x7FFFFFFF
#undef YY_DECL
#endif

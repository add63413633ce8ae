#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/outline/readers/PsText.h"

#include <istream>
#include <new>
#include <sstream>
#include <string_view>
#include <utility>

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

private:
    int m_falseStartLine = 0;
    int m_falseStarts = 0;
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

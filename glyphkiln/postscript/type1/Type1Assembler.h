#pragma once

#include "glyphkiln/postscript/core/TGlyph.h"
#include "glyphkiln/postscript/type1/Type1FontFile.h"

#include <string>
#include <string_view>

/// Turns a font program whose charstrings are written as readable commands between braces into a font file.
class Type1Assembler
{
public:
    /// For a PFA file, or else a PFB file. `expectedSize`, that of the file, only saves reallocations.
    explicit Type1Assembler(bool pfa, std::size_t expectedSize = 0) : m_output(pfa, expectedSize) {}

    /// Takes the next piece of the program, which must not end within a line or a charstring. A fault in the text is
    /// written to the standard error stream and thrown as a `FontError`.
    void AssembleType1(std::string_view text);

    /// The same as assembling what `WriteGlyphCharString` prints for the glyph, in a quarter of the time.
    void AssembleGlyph(const TGlyph& glyph);

    Bytes Finish() { return m_output.Finish(); }

private:
    struct SourceLine
    {
        std::string_view text;
        bool opensCharString = false; ///< it ended at a brace, which is not part of the text
    };

    SourceLine ReadSourceLine();
    void NoteDefinition(std::string_view line);
    void BeginCharString();
    void ParseCharString();
    void PutCharStringToken(std::string_view token);
    void EndCharString();

    std::string_view m_input;
    Type1FontFile m_output;
    bool m_charStringMode = false; ///< from the Subrs on, every brace opens a charstring
    int m_lenIV = 4;
    std::string m_startCommand;
    Bytes m_charString;
};

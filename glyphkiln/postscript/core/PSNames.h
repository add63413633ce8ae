#pragma once

// Making texts from a font or the host safe to write into PostScript. None of these changes a text that is sound.
// All of them turn control characters into blanks, and spoil the words at which readers and the assembler switch to
// or from the encrypted and binary parts of a font.

#include "glyphkiln/postscript/core/OutlineCore.h"

#include <string>

/// For a name: blanks, "%" and the delimiters ( ) [ ] < > \ / { } become underscores.
void MakePSName(std::string& text);

/// For the content of a string: the delimiters become underscores.
void MakePSNameKeepSpace(std::string& text);

/// For the rest of a comment line.
void MakePSComment(std::string& text);

/// `MakePSName`, for a key of the CharStrings dictionary. That is open while it is filled, so a glyph must not be
/// called like one of the operators that fill it. Never empty.
std::string MakeGlyphPSName(std::string name);

/// Gives every glyph a `psName` that is safe and that no other has. The first glyph with a sound name keeps it; the
/// others get a number as a suffix where they need one.
void AssignPSNames(OutlineCore& core);

#pragma once

// A glyph's stems and rounded path as a Type 1 charstring, in readable and in coded form.

#include "glyphkiln/outline/readers/CharStringCode.h"
#include "glyphkiln/postscript/core/OutlineCore.h"

#include <initializer_list>

/// Receives the commands of a charstring.
class CharStringSink
{
public:
    virtual void Put(const TCharStringOperator& command, std::initializer_list<int> operands) = 0;

protected:
    ~CharStringSink() = default;
};

/// Codes the commands into bytes that are not yet encrypted.
class CharStringCoder final : public CharStringSink
{
public:
    explicit CharStringCoder(Bytes& plain) : m_plain(plain) {}
    void Put(const TCharStringOperator& command, std::initializer_list<int> operands) override;

private:
    Bytes& m_plain;
};

/// The glyph's whole charstring, from "hsbw" to "endchar". Its path must have been through `CleanUpPath`.
void WalkCharString(const TGlyph& glyph, CharStringSink& sink);

/// One curve, given by the steps from each of its points to the next, in the shortest command that draws it.
void WriteCurveTo(CharStringSink& sink, IntPathPoint first, IntPathPoint second, IntPathPoint third);

/// Appends the glyph's entry of the CharStrings dictionary, under its `psName`, to `core.charStringOut`.
void WriteGlyphCharString(OutlineCore& core, int glyph);

/// The number of hint substitution subroutines printed for the glyph. Substitution groups exist only during a hint
/// search, which writes no font, so there never are any.
int PrintHintSubrs(OutlineCore& core, int glyph, int firstId);

/*
 * Measures a face for the values that a character set gives for the whole font. Each method first
 * takes the defaults of `BPFBCreator` and then replaces those that the face can supply.
 */
#include "glyphkiln/postscript/type1/BFacePFBCreator.h"

#include "glyphkiln/postscript/core/SourceFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// Without a face the defaults set by the first call remain.
void BFacePFBCreator::GetUnderline(int& position, int& thickness)
{
    BPFBCreator::GetUnderline(position, thickness);
    if (const FT_Face face = GetFace())
    {
        position = ScaleRounded(core, face->underline_position);
        thickness = ScaleRounded(core, face->underline_thickness);
    }
}

void BFacePFBCreator::GetXHeightCapHeight(int& xHeight, int& capHeight)
{
    BPFBCreator::GetXHeightCapHeight(xHeight, capHeight);
    // The heights of "x" and "M" stand for all lowercase and capital letters.
    MeasureCharacter(core, GetFace(), 'x', &CharacterSize::height, xHeight);
    MeasureCharacter(core, GetFace(), 'M', &CharacterSize::height, capHeight);
}

void BFacePFBCreator::GetCharIncrements(int& space, int& em, int& figure)
{
    BPFBCreator::GetCharIncrements(space, em, figure);
    // The advances of the space, "M" and "1" give the space, em and figure increments.
    MeasureCharacter(core, GetFace(), ' ', &CharacterSize::advance, space);
    MeasureCharacter(core, GetFace(), 'M', &CharacterSize::advance, em);
    MeasureCharacter(core, GetFace(), '1', &CharacterSize::advance, figure);
}

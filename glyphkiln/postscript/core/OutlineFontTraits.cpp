/*
 * Provides default traits for a creator whose source cannot tell them. AddTraits asks through the
 * virtual getters, so an override takes effect without AddTraits being changed.
 */
#include "glyphkiln/postscript/core/OutlineFontTraits.h"

int OutlineFontTraits::GetWeightClass()
{
    return kMediumClass;
}

int OutlineFontTraits::GetWidthClass()
{
    return kMediumClass;
}

bool OutlineFontTraits::IsItalic()
{
    return false;
}

void OutlineFontTraits::GetUnderline(int& position, int& thickness)
{
    position = 75;
    thickness = 50;
}

void OutlineFontTraits::GetXHeightCapHeight(int& xHeight, int& capHeight)
{
    xHeight = 400;
    capHeight = 600;
}

void OutlineFontTraits::GetCharIncrements(int& space, int& em, int& figure)
{
    space = em = figure = kRelativeUnitsPerEm;
}

// Works on a copy, in which it sets the seven trait fields and leaves the measured extremes alone.
UprightMetrics OutlineFontTraits::AddTraits(UprightMetrics font)
{
    GetCharIncrements(font.spaceIncrement, font.emSpaceIncrement, font.figureSpaceIncrement);
    GetUnderline(font.underscorePosition, font.underscoreWidth);
    GetXHeightCapHeight(font.lowercaseHeight, font.capMHeight);
    return font;
}

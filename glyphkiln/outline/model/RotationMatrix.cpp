/*
 * Builds the engine's 16.16 matrices for quarter turns. The inverse and the face setting both
 * derive from `GetRotationMatrix`, so its table alone fixes the direction.
 */
#include "glyphkiln/outline/model/RotationMatrix.h"

#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

void GetRotationMatrix(FT_Matrix& matrix, ERotation rotation)
{
    constexpr FT_Fixed kOne = 0x10000;
    switch (rotation)
    {
    case ERotation::Quarter:
        // The fields run xx, xy, yx, yy. With y pointing up, (10, 0) goes to (0, -10), a clockwise
        // turn.
        matrix = {0, kOne, -kOne, 0};
        break;
    case ERotation::Half:
        matrix = {-kOne, 0, 0, -kOne};
        break;
    case ERotation::ThreeQuarters:
        matrix = {0, -kOne, kOne, 0};
        break;
    default:
        matrix = {kOne, 0, 0, kOne};
        break;
    }
}

void GetBackRotationMatrix(FT_Matrix& matrix, ERotation rotation)
{
    // A rotation's inverse is its transpose.
    GetRotationMatrix(matrix, rotation);
    std::swap(matrix.xy, matrix.yx);
}

void SetFaceRotation(FT_Face face, ERotation rotation)
{
    FT_Matrix matrix;
    GetRotationMatrix(matrix, rotation);
    FT_Set_Transform(face, &matrix, nullptr);
}

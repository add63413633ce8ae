#pragma once

#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/outline/model/Rotation.h"

void GetRotationMatrix(FT_Matrix& matrix, ERotation rotation);

/// The matrix that undoes the rotation.
void GetBackRotationMatrix(FT_Matrix& matrix, ERotation rotation);

/// Makes the engine turn every glyph that it loads from `face` from now on.
void SetFaceRotation(FT_Face face, ERotation rotation);

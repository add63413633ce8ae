#pragma once

/// An affine map in single precision: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct BMatrix
{
    float m11 = 1;
    float m12 = 0;
    float m21 = 0;
    float m22 = 1;
    float dx = 0;
    float dy = 0;
};

#pragma once

/// Quarter turns, clockwise. Any other value counts as `None`.
enum class ERotation
{
    None = 0,
    Quarter = 1,
    Half = 2,
    ThreeQuarters = 3,
};

/// True when the rotation exchanges width and height.
constexpr bool IsSideways(ERotation rotation)
{
    return rotation == ERotation::Quarter || rotation == ERotation::ThreeQuarters;
}

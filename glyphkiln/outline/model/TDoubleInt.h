#pragma once

/// A pair of integers. In a list of hints, the lower and the upper edge of a stem.
struct TDoubleInt
{
    int first = 0;
    int second = 0;

    bool operator==(const TDoubleInt&) const = default;
};

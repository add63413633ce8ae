#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/geometry/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

/// The smallest upright box round the points added so far.
class Extent
{
public:
    void Add(const BPointD& point)
    {
        m_low = {std::min(m_low.x, point.x), std::min(m_low.y, point.y)};
        m_high = {std::max(m_high.x, point.x), std::max(m_high.y, point.y)};
    }

    bool IsEmpty() const { return m_low.x > m_high.x; }
    double Width() const { return IsEmpty() ? 0 : m_high.x - m_low.x; }

    /// The nearest point inside the box, which must not be empty.
    BPointD Clamp(const BPointD& point) const
    {
        return {std::clamp(point.x, m_low.x, m_high.x), std::clamp(point.y, m_low.y, m_high.y)};
    }

    /// As it is; all zero when empty.
    BRectD ToRectD() const
    {
        if (IsEmpty())
            return {};
        return {m_low.x, m_low.y, m_high.x - m_low.x, m_high.y - m_low.y};
    }

    /// With each edge cut toward zero; all zero when empty.
    BRect ToRect() const
    {
        if (IsEmpty())
            return {};
        return {TruncateToInt(m_low.x), TruncateToInt(m_low.y),
                TruncateToInt(std::trunc(m_high.x) - std::trunc(m_low.x)),
                TruncateToInt(std::trunc(m_high.y) - std::trunc(m_low.y))};
    }

private:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    BPointD m_low{kInfinity, kInfinity};
    BPointD m_high{-kInfinity, -kInfinity};
};

#include "corelane/geometry/BAngleGeometry.h"

#include "corelane/geometry/PlaneMath.h"

namespace
{

template <typename Real>
Real WithinOneTurn(Real angle, Real turn)
{
    Real rest = std::fmod(angle, turn);
    if (rest < 0)
        rest += turn;
    // A tiny negative rest rounds up to the whole turn.
    return rest == turn ? 0 : std::abs(rest);
}

} // namespace

template <typename Real>
Real BAngleGeometry<Real>::NormalizeAngle(Real degrees)
{
    return WithinOneTurn<Real>(degrees, kFullTurn);
}

template <typename Real>
Real BAngleGeometry<Real>::NormalizeRad(Real radians)
{
    return WithinOneTurn(radians, kTwoPi<Real>);
}

template <typename Real>
bool BAngleGeometry<Real>::AngleBetween(Real angle, Real start, Real end)
{
    return end > start ? angle >= start && angle <= end : angle >= start || angle <= end;
}

template <typename Real>
int BAngleGeometry<Real>::AngleQuadrant(Real degrees)
{
    const Real angle = NormalizeAngle(degrees);
    return (angle >= kQuarterTurn) + (angle >= 2 * kQuarterTurn) + (angle >= 3 * kQuarterTurn);
}

template class BAngleGeometry<float>;
template class BAngleGeometry<double>;

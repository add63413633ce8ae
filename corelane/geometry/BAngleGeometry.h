#pragma once

#include "corelane/Export.h"

/// The angle arithmetic of BGeometryF and BGeometryD.
template <typename Real>
class BAngleGeometry
{
public:
    /// The same direction in [0, 360).
    static Real NormalizeAngle(Real degrees);

    /// The same direction in [0, 2 pi).
    static Real NormalizeRad(Real radians);

    /// Both ends count. Unless `end` is above `start` the range wraps through 0, so equal ends cover the circle.
    static bool AngleBetween(Real angle, Real start, Real end);

    /// 0 to 3; an axis belongs to the quadrant that it opens.
    static int AngleQuadrant(Real degrees);
};

extern template class CORELANE_API BAngleGeometry<float>;
extern template class CORELANE_API BAngleGeometry<double>;

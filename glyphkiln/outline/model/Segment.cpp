/*
 * Turns the optional controls of two neighbouring nodes into curve points. Both methods expect a
 * curved segment, since a straight one has no control to read.
 */
#include "glyphkiln/outline/model/Segment.h"

#include "corelane/geometry/BBezierCurve.h"

namespace
{

BPointD OnlyControl(const Segment& quadratic)
{
    // A quadratic segment has exactly one control, and either end may hold it.
    return ToPointD(quadratic.from.back ? *quadratic.from.back : *quadratic.to.front);
}

BPointD TwoThirdsTowards(const BPointD& control, const TOlNode& end)
{
    // Raising a quadratic to a cubic puts each control two thirds of the way from its end: end 0
    // and control 30 give 20.
    return {(end.x + 2 * control.x) / 3, (end.y + 2 * control.y) / 3};
}

} // namespace

std::array<BPointD, 2> Segment::CubicControls() const
{
    if (IsCubic())
        return {ToPointD(*from.back), ToPointD(*to.front)};
    const BPointD control = OnlyControl(*this);
    return {TwoThirdsTowards(control, from), TwoThirdsTowards(control, to)};
}

BPointDArray Segment::Samples(int steps) const
{
    const BPointD start = ToPointD(from.Point());
    const BPointD end = ToPointD(to.Point());
    BPointDArray samples;
    if (IsCubic())
    {
        const BPointD curve[] = {start, ToPointD(*from.back), ToPointD(*to.front), end};
        BBezierCurve::GetBezierPts(curve, samples, steps);
    }
    else
    {
        const BPointD curve[] = {start, OnlyControl(*this), end};
        BBezierCurve::GetConicBezierPts(curve, samples, steps);
    }
    return samples;
}

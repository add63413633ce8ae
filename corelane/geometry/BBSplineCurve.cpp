#include "corelane/geometry/BBSplineCurve.h"

#include "corelane/geometry/PlaneMath.h"

#include <algorithm>

namespace
{

// The magnitude below which each class takes a knot interval or a matrix element for zero.
constexpr double kCurveGuard = kEpsilon<double>;
constexpr double kUtilGuard = kEpsilon<float>;

constexpr int kCurveFitOrder = 3;
constexpr int kUtilFitOrder = 4;

/// The basis functions of a clamped uniform B-spline. Span s lies between the knots s and s + 1, and is shaped by the
/// control points s - order + 1 to s.
class SplineBasis
{
public:
    SplineBasis(int controlCount, int order, double guard)
        : m_order(order), m_spanCount(controlCount - order + 1), m_guard(guard)
    {
    }

    int FirstControl(int span) const { return span - m_order + 1; }

    double Knot(int index) const
    {
        return static_cast<double>(std::clamp(FirstControl(index), 0, m_spanCount)) / m_spanCount;
    }

    /// The weights of the span's control points, first to last, by the Cox-de Boor recurrence. Order 1 has none.
    std::vector<double> Weights(int span, double t) const
    {
        // One spare zero stands for the function beyond the span.
        std::vector<double> weights(m_order + 1);
        weights[m_order - 1] = m_order > 1 ? 1 : 0;
        for (int level = 2; level <= m_order; ++level)
        {
            for (int j = m_order - level; j < m_order; ++j)
            {
                const int i = FirstControl(span) + j;
                const double rising = Ratio(t - Knot(i), Knot(i + level - 1) - Knot(i));
                const double falling = Ratio(Knot(i + level) - t, Knot(i + level) - Knot(i + 1));
                weights[j] = rising * weights[j] + falling * weights[j + 1];
            }
        }
        weights.pop_back();
        return weights;
    }

private:
    double Ratio(double part, double interval) const { return interval < m_guard ? 0 : part / interval; }

    int m_order;
    int m_spanCount;
    double m_guard;
};

/// One row of a linear system whose unknowns are points.
struct Equation
{
    std::vector<double> factors;
    BPointD value;

    void DivideBy(double divisor)
    {
        for (double& factor : factors)
            factor /= divisor;
        value = {value.x / divisor, value.y / divisor};
    }

    void Subtract(const Equation& other)
    {
        std::ranges::transform(factors, other.factors, factors.begin(), std::minus{});
        value = value - other.value;
    }
};

/// Gaussian elimination. An interpolation matrix is banded and totally positive, so it needs no pivoting.
BPointDArray Solve(std::vector<Equation> system, double guard)
{
    const size_t size = system.size();
    for (size_t i = 0; i < size; ++i)
    {
        system[i].DivideBy(system[i].factors[i]);
        for (size_t row = i + 1; row < size; ++row)
        {
            if (std::abs(system[row].factors[i]) > guard)
            {
                system[row].DivideBy(system[row].factors[i]);
                system[row].Subtract(system[i]);
            }
        }
    }

    BPointDArray solution(size);
    for (size_t i = size; i-- > 0;)
    {
        solution[i] = system[i].value;
        for (size_t column = i + 1; column < size; ++column)
            solution[i] = solution[i] - system[i].factors[column] * solution[column];
    }
    return solution;
}

BPointDArray Interpolate(const BPointDArray& points, int order, double guard)
{
    if (points.size() < 2 || order < 2)
        return points;

    const int lastPoint = static_cast<int>(points.size()) - 1;
    const int endRepeats = (order - 1) / 2;
    const int controlCount = lastPoint + 1 + 2 * endRepeats;
    const SplineBasis basis(controlCount, order, guard);

    std::vector<Equation> system;
    for (int row = 0; row < controlCount; ++row)
    {
        const int index = std::clamp(row - endRepeats, 0, lastPoint);
        Equation equation{std::vector<double>(controlCount), points[index]};
        if (index == 0 || index == lastPoint)
        {
            equation.factors[row] = 1;
        }
        else
        {
            // A basis function of even order peaks at a knot, one of odd order between two.
            const int span = index + order - 1;
            const double t = order % 2 == 0 ? basis.Knot(span) : (basis.Knot(span) + basis.Knot(span + 1)) / 2;
            std::ranges::copy(basis.Weights(span, t), equation.factors.begin() + basis.FirstControl(span));
        }
        system.push_back(std::move(equation));
    }
    return Solve(std::move(system), guard);
}

BPointDArray Sample(const BPointDArray& controls, int order, int samplesPerSpan, double guard)
{
    const int controlCount = static_cast<int>(controls.size());
    if (controlCount < order || order < 1 || samplesPerSpan < 1)
        return controls;

    const SplineBasis basis(controlCount, order, guard);
    BPointDArray curve;
    for (int span = order - 1; span < controlCount; ++span)
    {
        for (int j = 0; j <= samplesPerSpan; ++j)
        {
            const double t = basis.Knot(span) + (basis.Knot(span + 1) - basis.Knot(span)) * j / samplesPerSpan;
            BPointD sum;
            int control = basis.FirstControl(span);
            for (const double weight : basis.Weights(span, t))
                sum = sum + weight * controls[control++];
            curve.push_back(sum);
        }
    }
    return curve;
}

template <typename To, typename From>
BBasicPointArray<To> Converted(const BBasicPointArray<From>& points)
{
    BBasicPointArray<To> converted;
    for (const auto& [x, y] : points)
        converted.push_back({static_cast<To>(x), static_cast<To>(y)});
    return converted;
}

} // namespace

BPointDArray BBSplineCurve::FitCtrlPts(const BPointDArray& points, int order)
{
    return Interpolate(points, order, kCurveGuard);
}

BPointDArray BBSplineCurve::BuildCurve(const BPointDArray& controls, int order, int samplesPerSpan)
{
    return Sample(controls, order, samplesPerSpan, kCurveGuard);
}

BPointDArray BBSplineCurve::BSplineFit(const BPointDArray& points, int order, int samplesPerSpan)
{
    return BuildCurve(FitCtrlPts(points, kCurveFitOrder), order, samplesPerSpan);
}

BPointFArray BSplineUtil::FitCtrlPts(const BPointFArray& points, int order)
{
    return Converted<float>(FitCtrlPts(Converted<double>(points), order));
}

BPointDArray BSplineUtil::FitCtrlPts(const BPointDArray& points, int order)
{
    return Interpolate(points, order, kUtilGuard);
}

BPointFArray BSplineUtil::FromVertex(const BPointFArray& controls, int order, int samplesPerSpan)
{
    return Converted<float>(FromVertex(Converted<double>(controls), order, samplesPerSpan));
}

BPointDArray BSplineUtil::FromVertex(const BPointDArray& controls, int order, int samplesPerSpan)
{
    return Sample(controls, order, samplesPerSpan, kUtilGuard);
}

BPointFArray BSplineUtil::Fit(const BPointFArray& points, int order, int samplesPerSpan)
{
    return FromVertex(FitCtrlPts(points, kUtilFitOrder), order, samplesPerSpan);
}

BPointDArray BSplineUtil::Fit(const BPointDArray& points, int order, int samplesPerSpan)
{
    return FromVertex(FitCtrlPts(points, kUtilFitOrder), order, samplesPerSpan);
}

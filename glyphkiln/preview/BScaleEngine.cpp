/*
 * Resamples a one-byte-per-pixel image one axis at a time. Each pass builds a table that tells,
 * for each destination position, which source pixels count and how much, and then applies it along
 * the whole image. The weights depend only on the position along the axis, so one table serves
 * every row or column. An axis whose length stays the same is copied without filtering.
 */
#include "glyphkiln/preview/BScaleEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// The run of source pixels that make up one destination pixel.
struct Contribution
{
    int first = 0;
    std::vector<double> weights;
};

// Makes the weights add up to 1, so that an evenly covered area keeps its value, also at the
// edges, where part of the window is cut off. Zeros are dropped only at the end, because dropping
// them in front would also have to move `first`.
void Normalise(std::vector<double>& weights)
{
    double total = 0;
    for (const double weight : weights)
        total += weight;
    if (total <= 0 || total == 1)
        return;

    for (double& weight : weights)
        weight /= total;
    while (weights.size() > 1 && weights.back() == 0)
        weights.pop_back();
}

std::vector<Contribution> BuildWeightsTable(int destinationLength, const CGenericFilter& filter, int sourceLength)
{
    const double scale = static_cast<double>(destinationLength) / sourceLength;
    // Shrinking stretches the filter, or source pixels would fall between the samples.
    const double filterScale = std::min(scale, 1.0);
    // How far the filter reaches to each side, in source pixels: a width of 1 at half size reaches
    // 2.
    const double reach = filter.Width() / filterScale;
    const int windowSize = 2 * static_cast<int>(std::ceil(reach)) + 1;

    std::vector<Contribution> table(destinationLength);
    for (int u = 0; u < destinationLength; ++u)
    {
        // The middle of destination pixel u in source coordinates. From 4 pixels to 2, pixel 0 has
        // its centre at 0.5, between source pixels 0 and 1. With a tent of width 1 the weights of
        // pixels 0 to 3 are 0.375, 0.375, 0.125 and 0, which become 3/7, 3/7 and 1/7.
        const double centre = u / scale + (0.5 / scale - 0.5);
        int left = std::max(static_cast<int>(std::floor(centre - reach)), 0);
        const int right = std::min(static_cast<int>(std::ceil(centre + reach)), sourceLength - 1);
        // Rounding outwards on both sides can give one pixel too many. The leftmost then lies at
        // the filter's reach or beyond, where its weight is 0.
        if (right - left + 1 > windowSize)
            ++left;

        table[u].first = left;
        for (int i = left; i <= right; ++i)
            table[u].weights.push_back(filterScale * filter.Filter(filterScale * (centre - i)));
        Normalise(table[u].weights);
    }
    return table;
}

/// One destination pixel from a source row or column whose pixels lie `step` bytes apart.
std::uint8_t Sample(const std::uint8_t* line, std::size_t step, const Contribution& contribution)
{
    double sum = 0;
    std::size_t at = contribution.first * step;
    for (const double weight : contribution.weights)
    {
        sum += line[at] * weight;
        at += step;
    }
    // Adding a half makes the cast round to nearest, and the clamp keeps 255.5 from leaving the
    // range of a byte.
    return static_cast<std::uint8_t>(std::clamp(sum + 0.5, 0.0, 255.0));
}

void ScaleHorizontally(const CGenericFilter& filter, const std::uint8_t* source, int sourceWidth,
                       std::uint8_t* destination, int destinationWidth, int height)
{
    const std::size_t sourceRowBytes = BScaleEngine::RowBytes(sourceWidth);
    const std::size_t destinationRowBytes = BScaleEngine::RowBytes(destinationWidth);
    if (sourceWidth == destinationWidth)
    {
        std::copy_n(source, sourceRowBytes * height, destination);
        return;
    }

    const auto table = BuildWeightsTable(destinationWidth, filter, sourceWidth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < destinationWidth; ++x)
            destination[y * destinationRowBytes + x] = Sample(source + y * sourceRowBytes, 1, table[x]);
}

void ScaleVertically(const CGenericFilter& filter, const std::uint8_t* source, int sourceHeight,
                     std::uint8_t* destination, int destinationHeight, int width)
{
    const std::size_t rowBytes = BScaleEngine::RowBytes(width);
    if (sourceHeight == destinationHeight)
    {
        std::copy_n(source, rowBytes * sourceHeight, destination);
        return;
    }

    const auto table = BuildWeightsTable(destinationHeight, filter, sourceHeight);
    // Neighbours in a column are a whole padded row apart, hence the step of `rowBytes`.
    for (int y = 0; y < destinationHeight; ++y)
        for (int x = 0; x < width; ++x)
            destination[y * rowBytes + x] = Sample(source + x, rowBytes, table[y]);
}

} // namespace

double CBilinearFilter::Filter(double x) const
{
    // The peak equals the width, not 1; `Normalise` evens that out.
    return std::max(Width() - std::abs(x), 0.0);
}

void BScaleEngine::Scale(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* destination,
                         int destinationWidth, int destinationHeight) const
{
    // A length of zero would end up as a divisor in the weights table.
    if (std::min({sourceWidth, sourceHeight, destinationWidth, destinationHeight}) <= 0)
        return;

    // The order of the passes is the one with the smaller image between them.
    if (std::int64_t{destinationWidth} * sourceHeight > std::int64_t{sourceWidth} * destinationHeight)
    {
        // From 10 by 100 to 20 by 10, 20 * 100 exceeds 10 * 10, so the height goes first and the
        // image between is 10 by 10 instead of 20 by 100.
        std::vector<std::uint8_t> between(RowBytes(sourceWidth) * destinationHeight);
        ScaleVertically(*m_filter, source, sourceHeight, between.data(), destinationHeight, sourceWidth);
        ScaleHorizontally(*m_filter, between.data(), sourceWidth, destination, destinationWidth, destinationHeight);
    }
    else
    {
        std::vector<std::uint8_t> between(RowBytes(destinationWidth) * sourceHeight);
        ScaleHorizontally(*m_filter, source, sourceWidth, between.data(), destinationWidth, sourceHeight);
        ScaleVertically(*m_filter, between.data(), sourceHeight, destination, destinationHeight, destinationWidth);
    }
}

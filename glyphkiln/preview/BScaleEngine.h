#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/// The kernel of a resampler: the weight of a source pixel by its distance, 0 from `Width()` on.
class CGenericFilter
{
public:
    explicit CGenericFilter(double width) : m_width(width) {}
    virtual ~CGenericFilter() = default;

    virtual double Filter(double x) const = 0;

    double Width() const { return m_width; }

private:
    double m_width;
};

/// The tent filter.
class CBilinearFilter : public CGenericFilter
{
public:
    using CGenericFilter::CGenericFilter;

    double Filter(double x) const override;
};

/// Resamples coverage images in two passes, one for each axis. An image has one byte a pixel (0 empty, 255 covered),
/// its top row first and its rows padded to a multiple of four bytes.
class BScaleEngine
{
public:
    explicit BScaleEngine(std::unique_ptr<CGenericFilter> filter) : m_filter(std::move(filter)) {}
    virtual ~BScaleEngine() = default;

    static std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}; }

    /// Fills `destination`, which the caller allocates. Nothing happens when either image is empty.
    void Scale(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* destination,
               int destinationWidth, int destinationHeight) const;

private:
    std::unique_ptr<CGenericFilter> m_filter;
};

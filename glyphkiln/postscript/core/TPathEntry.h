#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TEntryFrame;

inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
inline constexpr std::array kAxes{kAxisX, kAxisY};

constexpr int OtherAxis(int axis)
{
    return axis == kAxisX ? kAxisY : kAxisX;
}

/// A point or a vector in output units, whose coordinates can also be picked by axis.
template <typename T>
struct BasicPathPoint
{
    T x = 0;
    T y = 0;

    T& operator[](int axis) { return axis == kAxisX ? x : y; }
    T operator[](int axis) const { return axis == kAxisX ? x : y; }

    bool operator==(const BasicPathPoint&) const = default;
    friend BasicPathPoint operator+(BasicPathPoint a, BasicPathPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend BasicPathPoint operator-(BasicPathPoint a, BasicPathPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend BasicPathPoint operator*(BasicPathPoint a, T factor) { return {a.x * factor, a.y * factor}; }
    friend BasicPathPoint operator/(BasicPathPoint a, T divisor) { return {a.x / divisor, a.y / divisor}; }
};

using PathPoint = BasicPathPoint<double>;
using IntPathPoint = BasicPathPoint<int>;

inline double SquaredLength(PathPoint vector)
{
    return vector.x * vector.x + vector.y * vector.y;
}

/// Positive when `b` points to the left of `a`.
inline double CrossProduct(PathPoint a, PathPoint b)
{
    return a.x * b.y - a.y * b.x;
}

/// Lengths below this count as zero.
inline constexpr double kPathEpsilon = 1e-15;

enum class PathEntryType : char
{
    Move = 'M',
    Line = 'L',
    Curve = 'C',
    Close = 'P',
};

/// One step of a glyph's path. A contour is a move, one or more lines and curves (its "drawing entries") and a close.
/// An entry starts where the one before it ends, and a closed contour ends at the point of its move.
struct TPathEntry
{
    /// The bit of `flags` that is set until the points have been rounded to whole numbers.
    static constexpr std::uint8_t kFloat = 2;

    TPathEntry* next = nullptr; ///< all entries of the glyph, in drawing order
    TPathEntry* prev = nullptr;
    TPathEntry* bkwd = nullptr; ///< the ring of the drawing entries of one contour
    TPathEntry* frwd = nullptr;
    TEntryFrame* frame = nullptr; ///< lent by the pass that makes an outline concise, while it runs

    /// The two control points of a curve, and the end point.
    std::array<PathPoint, 3> points{};

    std::uint8_t flags = kFloat;
    std::uint8_t dir = 0;    ///< see CurveDirection.h
    std::int8_t stemid = -1; ///< the hint substitution group; -1 for none
    PathEntryType type = PathEntryType::Move;
    std::int8_t ftg = 0; ///< the index of the point that gives the front tangent
    std::int8_t rtg = 0; ///< the same for the rear tangent; -1 is the start point

    bool IsCurve() const { return type == PathEntryType::Curve; }
    bool IsLine() const { return type == PathEntryType::Line; }
    bool IsDrawing() const { return IsCurve() || IsLine(); }
    bool IsFloat() const { return (flags & kFloat) != 0; }

    /// Only for a drawing entry.
    const PathPoint& Start() const { return prev->End(); }
    PathPoint& End() { return points[2]; }
    const PathPoint& End() const { return points[2]; }
    PathPoint Chord() const { return End() - Start(); }

    /// Only after `ConvertPathToInt`, which also puts the end point of a move or a line into all three points.
    IntPathPoint IntPoint(std::size_t i) const
    {
        return {static_cast<int>(points[i].x), static_cast<int>(points[i].y)};
    }
    IntPathPoint IntStart() const { return prev->IntEnd(); }
    IntPathPoint IntEnd() const { return IntPoint(2); }
};

/// Owns the entries of one path. They keep their addresses, unlinked ones too, until the pool is cleared or destroyed.
class PathEntryPool
{
public:
    PathEntryPool() = default;
    PathEntryPool(PathEntryPool&&) noexcept = default;
    PathEntryPool& operator=(PathEntryPool&&) noexcept = default;

    /// A fresh entry that is linked to nothing. Throws `FontError` when memory runs out.
    TPathEntry* New(PathEntryType type)
    {
        Reserve(1);
        TPathEntry& entry = m_block.emplace_back();
        entry.type = type;
        return &entry;
    }

    /// Lets the next `count` entries share one allocation.
    void Reserve(std::size_t count)
    {
        if (m_block.capacity() - m_block.size() < count)
            StartBlock(count);
    }

    /// Ends the life of all entries, but keeps the latest block for new ones.
    void Clear();

private:
    void StartBlock(std::size_t count);

    std::vector<TPathEntry> m_block;
    std::vector<std::vector<TPathEntry>> m_fullBlocks;
};

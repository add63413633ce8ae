#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A black and white picture in the tracer's layout: row 0 is the bottom, and a row is whole words, high bit first.
class TraceBitmap
{
public:
    using Word = unsigned long;

    /// Whether a picture of this size may be made. The tracer counts pixels in an int, and works on a copy.
    static bool CanHold(std::int64_t width, std::int64_t height)
    {
        return width >= 0 && height >= 0 && width <= kMaxPixels && height <= kMaxPixels &&
               PaddedPixels(width, height) <= kMaxPixels;
    }

    /// The bits that such a picture takes up.
    static std::int64_t PaddedPixels(std::int64_t width, std::int64_t height)
    {
        return (width + kWordBits - 1) / kWordBits * kWordBits * height;
    }

    TraceBitmap() = default;

    /// All white.
    TraceBitmap(int width, int height)
        : m_width(width), m_height(height), m_words(static_cast<std::size_t>(WordsPerRow()) * height)
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_words.empty(); }
    int WordsPerRow() const { return (m_width + kWordBits - 1) / kWordBits; }
    Word* Words() { return m_words.data(); }

    bool IsBlack(int x, int y) const { return (m_words[_Index(x, y)] & _Mask(x)) != 0; }

    void Set(int x, int y, bool black)
    {
        Word& word = m_words[_Index(x, y)];
        word = black ? word | _Mask(x) : word & ~_Mask(x);
    }

private:
    static constexpr int kWordBits = 8 * sizeof(Word);
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 30;

    std::size_t _Index(int x, int y) const { return static_cast<std::size_t>(y) * WordsPerRow() + x / kWordBits; }
    static Word _Mask(int x) { return Word{1} << (kWordBits - 1 - x % kWordBits); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Word> m_words;
};

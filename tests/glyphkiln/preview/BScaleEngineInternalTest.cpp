#include "glyphkiln/preview/BScaleEngine.h"

#include <gmock/gmock.h>

#include <vector>

using testing::Each;
using testing::ElementsAre;

namespace
{

/// Takes and gives rows without their padding, which it fills with a value that would show in the result.
std::vector<int> Scale(const std::vector<int>& pixels, int width, int newWidth, int newHeight)
{
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<std::uint8_t> source(BScaleEngine::RowBytes(width) * height, 99);
    for (int i = 0; i < width * height; ++i)
        source[i / width * BScaleEngine::RowBytes(width) + i % width] = static_cast<std::uint8_t>(pixels[i]);

    std::vector<std::uint8_t> destination(BScaleEngine::RowBytes(newWidth) * newHeight);
    BScaleEngine(std::make_unique<CBilinearFilter>(1.0))
        .Scale(source.data(), width, height, destination.data(), newWidth, newHeight);

    std::vector<int> result;
    for (int i = 0; i < newWidth * newHeight; ++i)
        result.push_back(destination[i / newWidth * BScaleEngine::RowBytes(newWidth) + i % newWidth]);
    return result;
}

} // namespace

TEST(ScaleEngine, WeighsRowsAndColumnsWithATent)
{
    // Halving weighs 3/7, 3/7, 1/7 from either end.
    EXPECT_THAT(Scale({7, 70, 140, 210}, 4, 2, 1), ElementsAre(53, 160));
    EXPECT_THAT(Scale({7, 70, 140, 210}, 1, 1, 2), ElementsAre(53, 160));
    EXPECT_THAT(Scale({0, 200}, 2, 4, 1), ElementsAre(0, 50, 150, 200));
    EXPECT_THAT(Scale({0, 200}, 1, 1, 4), ElementsAre(0, 50, 150, 200));
}

TEST(ScaleEngine, RunsTheShrinkingPassFirst)
{
    // Each pass rounds, so the order shows: enlarging first would make the second pixel 1.
    EXPECT_THAT(Scale({0, 2, 0, 0}, 2, 4, 1), ElementsAre(0, 0, 1, 1));
    EXPECT_THAT(Scale({0, 0, 2, 0}, 2, 1, 4), ElementsAre(0, 0, 1, 1));
}

TEST(ScaleEngine, KeepsFullCoverageAtEverySize)
{
    for (int from = 1; from <= 9; ++from)
        for (int to = 1; to <= 20; ++to)
            EXPECT_THAT(Scale(std::vector(from * 5, 255), from, to, 21 - to), Each(255)) << from << " to " << to;
}

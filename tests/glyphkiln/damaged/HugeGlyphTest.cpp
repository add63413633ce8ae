// Glyphs that a damaged size or font matrix makes huge cost no more than what the device shows of them.

#include "glyphkiln/Glyphkiln.h"
#include "tests/glyphkiln/damaged/CaseWatch.h"
#include "tests/glyphkiln/damaged/Hosts.h"
#include "tests/glyphkiln/damaged/Samples.h"
#include "tests/support/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

namespace
{

using std::chrono::steady_clock;

class HugeGlyph : public EngineTest
{
protected:
    HugeGlyph() { BGCGIDHelper::Init(); }
    ~HugeGlyph() override { BGCGIDHelper::Destroy(); }

    struct Cost
    {
        std::chrono::milliseconds time;
        std::ptrdiff_t memory;
    };

    template <class Work>
    static Cost CostOf(const std::string& name, Work work)
    {
        const auto start = steady_clock::now();
        const CaseWatch watch(name);
        work();
        return {std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start), watch.PeakMemory()};
    }
};

TEST_F(HugeGlyph, AFontMatrixThatMakesGlyphs430TimesTooLargeCostsWhatTheScreenShows)
{
    // The find of a long sweep: "0.001" became "0.4294967295".
    Damage none;
    std::string font = sample::CIDFont(none);
    const std::string matrix = "/FontMatrix [0.001 0 0 0.001 0 0]";
    for (std::size_t at = font.find(matrix); at != std::string::npos; at = font.find(matrix, at))
        font.replace(at, matrix.size(), "/FontMatrix [0.4294967295 0 0 0.4294967295 0 0]");
    const ScratchFolder folder;
    const std::wstring file = folder.Write(L"huge.cid", font);

    bool wentThrough = false;
    const Cost cost = CostOf("the huge CIDFont", [&] { wentThrough = host::UseCIDFont(file.c_str(), folder); });
    std::printf("huge CIDFont: %lld ms, %td KiB\n", static_cast<long long>(cost.time.count()), cost.memory >> 10);
    EXPECT_TRUE(wentThrough);
    EXPECT_LT(cost.time, std::chrono::seconds(1));
    EXPECT_LT(cost.memory, 32 << 20);

    // What a canvas shows of the glyphs is drawn.
    BCIDDrawing drawing;
    ASSERT_TRUE(drawing.LoadFile(file.c_str(), 0, 24, 96));
    Canvas canvas(64, 64);
    drawing.HCenterGlyph(canvas.Dc(), 0, 64, 48, 1);
    EXPECT_GT(canvas.InkCount(), 0);
}

TEST_F(HugeGlyph, APrintedPageOfOneGlyphHoldsAFewMegabytes)
{
    // A 600-point square at 1200 dpi, 7,632 pixels a side, on a page as wide as a quarter of A4.
    const BFontDrawing drawing(DejaVuSansFile().c_str(), 0, 600, 1200);
    Canvas page(2480, 3508);
    const Cost cost =
        CostOf("the printed page", [&] { drawing.PrintHCenter(page.Dc(), 0, 2480, 5000, 0x25A0, nullptr); });
    std::printf("printed page: %lld ms, %td KiB\n", static_cast<long long>(cost.time.count()), cost.memory >> 10);
    EXPECT_LT(cost.memory, 4 << 20);
    EXPECT_EQ(page.Pixel(0, 0), Canvas::kBlack);
    EXPECT_EQ(page.Pixel(2479, 3507), Canvas::kBlack);
}

} // namespace

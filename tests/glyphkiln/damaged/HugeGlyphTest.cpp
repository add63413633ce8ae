// Glyphs that a damaged size or font matrix makes huge cost no more than what the device shows of them.

#include "glyphkiln/Glyphkiln.h"
#include "tests/glyphkiln/damaged/CaseWatch.h"
#include "tests/glyphkiln/damaged/Hosts.h"
#include "tests/glyphkiln/damaged/Samples.h"
#include "tests/support/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using std::chrono::steady_clock;

/// What the process holds as its own: every committed page that no file backs, GDI's DIB sections among them.
std::ptrdiff_t CommittedMemory()
{
    std::ptrdiff_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += static_cast<std::ptrdiff_t>(region.RegionSize);
    }
    return committed;
}

/// The most that the process has held, beyond what it held when the watch began, over the watch's life. Another
/// thread looks at it without pause, from when its own stack is counted in; a buffer lives far longer than one look.
class CommittedPeak
{
public:
    CommittedPeak()
        : m_watcher([this] {
              m_start = m_peak = CommittedMemory();
              m_started = true;
              while (!m_done)
                  _Look();
          })
    {
        while (!m_started)
            std::this_thread::yield();
    }

    ~CommittedPeak() { Stop(); }

    std::ptrdiff_t Stop()
    {
        if (m_watcher.joinable())
        {
            _Look();
            m_done = true;
            m_watcher.join();
        }
        return m_peak - m_start;
    }

private:
    void _Look() { m_peak = std::max(m_peak.load(), CommittedMemory()); }

    std::atomic<std::ptrdiff_t> m_start = 0;
    std::atomic<std::ptrdiff_t> m_peak = 0;
    std::atomic<bool> m_started = false;
    std::atomic<bool> m_done = false;
    std::thread m_watcher;
};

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

TEST_F(HugeGlyph, TheWatchOfCommittedMemorySeesADibSection)
{
    CommittedPeak peak;
    {
        const Canvas canvas(1024, 1024);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::ptrdiff_t held = peak.Stop();
    EXPECT_GE(held, 4 << 20);
    EXPECT_LT(held, 5 << 20);
}

TEST_F(HugeGlyph, APrintedGlyphCommitsAFewMegabytesWhateverItsSizeAndClipBox)
{
    // A quarter of an A4 page at 1200 dpi; the glyph fills it or stands in a corner of it, cut by a clip box or not.
    Canvas page(2480, 3508);
    for (const double pointSize : {300.0, 600.0, 2'000.0})
    {
        const BFontDrawing drawing(DejaVuSansFile().c_str(), 0, pointSize, 1200);
        for (const bool clipped : {false, true})
        {
            for (const int x : {0, 2000})
            {
                SelectClipRgn(page.Dc(), nullptr);
                if (clipped)
                    IntersectClipRect(page.Dc(), 100, 900, 2300, 3000);
                for (const auto member : {&BFontDrawing::PrintHCenter, &BFontDrawing::CharOutHCenter})
                {
                    CommittedPeak peak;
                    (drawing.*member)(page.Dc(), x, 2480, 5000, 0x25A0, nullptr);
                    const std::ptrdiff_t held = peak.Stop();
                    std::printf("%g points at %d, clipped %d: %td KiB committed\n", pointSize, x, clipped, held >> 10);
                    EXPECT_LT(held, 6 << 20) << pointSize << " points at " << x << ", clipped " << clipped;
                }
            }
        }
    }
    EXPECT_EQ(page.Pixel(1000, 1000), Canvas::kBlack);
}

TEST_F(HugeGlyph, UnderAScalingMappingAGlyphPaintedWholeCostsItsSizeAndALargerOneWhatTheDeviceShows)
{
    // Squares of about 5,000 pixels, painted whole for GDI to stretch, and of about 6,100, sampled into the device's
    // pixels; both cover a 64 by 64 canvas at 3:2.
    for (const auto& [pointSize, most] :
         {std::pair{4'900.0, std::ptrdiff_t{160} << 20}, std::pair{6'000.0, std::ptrdiff_t{6} << 20}})
    {
        const BFontDrawing drawing(DejaVuSansFile().c_str(), 0, pointSize, 96);
        Canvas canvas(64, 64);
        SetMapMode(canvas.Dc(), MM_ANISOTROPIC);
        SetWindowExtEx(canvas.Dc(), 2, 2, nullptr);
        SetViewportExtEx(canvas.Dc(), 3, 3, nullptr);
        CommittedPeak peak;
        drawing.CharOutHCenter(canvas.Dc(), -100, 400, 2'000, 0x25A0, nullptr);
        const std::ptrdiff_t held = peak.Stop();
        std::printf("%g points at 3:2: %td KiB committed\n", pointSize, held >> 10);
        EXPECT_LT(held, most) << pointSize;
        EXPECT_EQ(canvas.Pixel(32, 32), Canvas::kBlack) << pointSize;
    }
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

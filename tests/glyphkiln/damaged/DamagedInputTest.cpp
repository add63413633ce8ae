// Feeds every reader with damaged files. DAMAGED_CASES is the number of cases of each kind, and DAMAGED_FIRST_SEED the
// seed of the first. A fault is reported with the settings that replay it.

#include "glyphkiln/Glyphkiln.h"
#include "tests/glyphkiln/damaged/CaseWatch.h"
#include "tests/glyphkiln/damaged/Hosts.h"
#include "tests/glyphkiln/damaged/Samples.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <cstdlib>
#include <functional>

namespace
{

// Cases for each kind when DAMAGED_CASES is not set. The 31 kinds below then make 31 * 40 = 1240
// damaged files.
constexpr unsigned kShortSweep = 40;

struct FileKind
{
    // Ends the test's name and is what a replay filter looks for, so it must be unique and hold
    // only letters, digits and underscores.
    std::string name;
    // Called once with a Damage that harms nothing and then once for each seed. It is a
    // std::function because some makers are bound to further arguments.
    std::function<std::string(Damage&)> make;
    // True if the file went all the way through, false if it was refused. A broken promise is
    // thrown.
    bool (*use)(const wchar_t* file, const ScratchFolder& out);
};

// GoogleTest finds this by the type of its argument, and PrintToStringParamName turns what it
// prints into the test's name.
void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

using std::bind;
using std::placeholders::_1;

const FileKind kKinds[] = {
    {"CodedFont", sample::CodedFont, host::UseCodedFont},
    {"SingleByteCodePage", sample::SingleByteCodePage, host::UseCodePage},
    {"DoubleByteCodePage", sample::DoubleByteCodePage, host::UseCodePage},
    {"RasterSet", sample::RasterSet, host::UseRasterSet},
    {"RelativeRasterSet", sample::RelativeRasterSet, host::UseRasterSet},
    {"OldRasterSet", sample::OldRasterSet, host::UseRasterSet},
    {"Type1Set", sample::Type1Set, host::UseOutlineSet},
    {"CIDKeyedSet", sample::CIDKeyedSet, host::UseOutlineSet},
    {"Pfb", sample::Pfb, host::UseType1Font},
    {"Pfa", sample::Pfa, host::UseType1Font},
    {"CIDFont", sample::CIDFont, host::UseCIDFont},
    {"CMap", sample::CMap, host::UseCMap},
    {"RearrangedFont", sample::RearrangedFont, host::UseCMap},
    {"TrueType", sample::TrueType, host::UseSfnt},
    {"OpenType", sample::OpenType, host::UseSfnt},
    {"Collection", sample::Collection, host::UseSfnt},
    {"TextPbm", bind(sample::Pnm, _1, 1), host::UsePicture},
    {"TextPgm", bind(sample::Pnm, _1, 2), host::UsePicture},
    {"TextPpm", bind(sample::Pnm, _1, 3), host::UsePicture},
    {"Pbm", bind(sample::Pnm, _1, 4), host::UsePicture},
    {"Pgm", bind(sample::Pnm, _1, 5), host::UsePicture},
    {"Ppm", bind(sample::Pnm, _1, 6), host::UsePicture},
    {"Bmp1", bind(sample::Bmp, _1, 1, 40), host::UsePicture},
    {"Bmp4Core", bind(sample::Bmp, _1, 4, 12), host::UsePicture},
    {"Bmp8Os2", bind(sample::Bmp, _1, 8, 64), host::UsePicture},
    {"Bmp24", bind(sample::Bmp, _1, 24, 40), host::UsePicture},
    {"Bmp32", bind(sample::Bmp, _1, 32, 40), host::UsePicture},
    {"Bmp4Runs", bind(sample::RunLengthBmp, _1, 4), host::UsePicture},
    {"Bmp8Runs", bind(sample::RunLengthBmp, _1, 8), host::UsePicture},
    {"FontResources", sample::FontResources, host::UseFontResources},
    {"ContourXml", sample::ContourXml, host::UseContourXml},
};

// Only an unset variable gives the fallback. Text that does not start with a number makes
// std::stoul throw, which fails the test.
unsigned Setting(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : fallback;
}

struct Outcome
{
    // A refusal leaves this false and is no fault in itself.
    bool wentThrough = false;
    std::vector<std::string> faults;
    std::chrono::milliseconds time{};
    std::ptrdiff_t memory = 0;
};

class DamagedInput : public EngineTest, public testing::WithParamInterface<FileKind>
{
protected:
    // GoogleTest makes one fixture for each kind, so the cases of a kind share what is set up
    // here.
    DamagedInput() { BGCGIDHelper::Init(); }
    ~DamagedInput() override { BGCGIDHelper::Destroy(); }

    // Runs one case from writing the input to emptying both folders. Faults are collected, not
    // thrown, so that a sweep goes on after a bad case.
    Outcome Use(const std::string& name, const std::string& content) const
    {
        const std::wstring file = m_in.Write(L"sample", content);
        const auto start = std::chrono::steady_clock::now();
        Outcome outcome;
        {
            // The watch covers the host alone. It has to end before the tidying, and its peak must
            // be read inside this block.
            const CaseWatch watch(name);
            try
            {
                outcome.wentThrough = GetParam().use(file.c_str(), m_out);
            }
            catch (const std::exception& fault)
            {
                // What Require throws in a host arrives here, and so does a std::bad_alloc that
                // the library let out.
                outcome.faults.push_back(fault.what());
            }
            catch (...)
            {
                outcome.faults.push_back("an exception of the library's own reached the host");
            }
            outcome.memory = watch.PeakMemory();
        }
        outcome.time = duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Checked even if the host returned normally, since a reader may catch the refused
        // allocation and report an ordinary failure.
        if (outcome.memory > CaseWatch::kMemoryLimit)
            outcome.faults.push_back("asked for " + std::to_string(outcome.memory >> 20) + " MiB");
        _TidyUp(outcome.faults);
        return outcome;
    }

private:
    // Deleting doubles as a probe, because Windows refuses to delete a file that is still open
    // without shared deletion. It also leaves both folders empty for the next case.
    void _TidyUp(std::vector<std::string>& faults) const
    {
        for (const std::wstring& name : m_out.Names())
        {
            if (name.ends_with(L".tmp"))
                faults.push_back("left a draft behind");
            if (!DeleteFileW((m_out / name).c_str()))
                faults.push_back("left an output open");
        }
        if (!DeleteFileW((m_in / L"sample").c_str()))
            faults.push_back("left the input open");
        for (const std::wstring& name : TemporaryFiles())
        {
            faults.push_back("left a temporary file behind");
            // Removed so that the next case is not blamed for it.
            std::filesystem::remove(std::filesystem::temp_directory_path() / name);
        }
    }

    const ScratchFolder m_in;
    const ScratchFolder m_out;
};

} // namespace

TEST_P(DamagedInput, EndsInAResultOrAReason)
{
    const FileKind& kind = GetParam();
    // This run counts the layers, so the sample must be made with it before LayersSeen is read for
    // the damaged ones.
    Damage none;
    const Outcome sound = Use("the sound " + kind.name, kind.make(none));
    ASSERT_THAT(sound.faults, testing::IsEmpty());
    ASSERT_TRUE(sound.wentThrough) << "damage to a sample that is refused as it is would reach nothing";

    const unsigned first = Setting("DAMAGED_FIRST_SEED", 0);
    const unsigned count = Setting("DAMAGED_CASES", kShortSweep);
    unsigned wentThrough = 0;
    std::pair<std::chrono::milliseconds, unsigned> slowest{};
    std::pair<std::ptrdiff_t, unsigned> hungriest{};
    // Counts by unsigned difference, which survives the wrap: from seed 4294967295 with two cases
    // it runs 4294967295 and then 0.
    for (unsigned seed = first; seed - first < count; ++seed)
    {
        const std::string name =
            "GTEST_FILTER='*/" + kind.name + "' DAMAGED_FIRST_SEED=" + std::to_string(seed) + " DAMAGED_CASES=1";
        Damage damage(seed, none.LayersSeen());
        const Outcome outcome = Use(name, kind.make(damage));
        for (const std::string& fault : outcome.faults)
            ADD_FAILURE() << name << ": " << fault;
        wentThrough += outcome.wentThrough;
        // Pairs compare by time and then by seed, so of two cases that took 5 ms the higher seed
        // is kept.
        slowest = std::max(slowest, {outcome.time, seed});
        hungriest = std::max(hungriest, {outcome.memory, seed});
    }
    std::printf("%-18s %u cases, %u went through; at most %lld ms (seed %u) and %td MiB (seed %u)\n", kind.name.c_str(),
                count, wentThrough, static_cast<long long>(slowest.first.count()), slowest.second,
                hungriest.first >> 20, hungriest.second);
}

INSTANTIATE_TEST_SUITE_P(, DamagedInput, testing::ValuesIn(kKinds), testing::PrintToStringParamName());

TEST(CaseWatch, SeesAndRefusesRunawayMemory)
{
    // Made before the watch and destroyed after it. Eight blocks of a quarter of the limit ask for
    // twice the limit, so the loop cannot finish if the watch does its work.
    std::vector<std::vector<char>> blocks(8);
    const CaseWatch watch("the watch's own test");
    EXPECT_THROW(for (std::vector<char>& block : blocks) block.reserve(CaseWatch::kMemoryLimit / 4), std::bad_alloc);
    EXPECT_GT(watch.PeakMemory(), CaseWatch::kMemoryLimit);
}

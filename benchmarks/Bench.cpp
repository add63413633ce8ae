// Times each conversion, and a print, beside its floor: FreeType alone on the same glyphs, with the font already in
// memory.

#include "corelane/Corelane.h"
#include "glyphkiln/Glyphkiln.h"
#include "tests/support/Canvas.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/OracleFace.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace
{
constexpr int kRuns = 7;
constexpr double kPointSize = 10;
constexpr int kPelsPerInch = 300;

using Work = std::function<void()>;
using Conversion = std::function<void(const ScratchFolder&)>;

// The clock is steady, so setting the system time during a run cannot bend a result. An exception
// from the work passes through and no time is returned.
double Milliseconds(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Works on its own copy, because it sorts. Seven values give index 3, the true middle; an even
// count would give the upper of the two middle values, and the list must not be empty.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The most that the whole process has held so far, the floor's copy of the font included.
double PeakMebibytes()
{
    // Windows keeps this peak for the life of the process, so in a run of several cases a later
    // one shows at least the peak of those before it. Run a case alone to get its own figure. If
    // the call fails, the zeroed counters give 0.
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024 * 1024);
}

/// The two take turns, so that a change in the machine's load meets both. Each conversion gets an empty folder.
void Compare(const char* name, std::size_t glyphs, const Conversion& conversion, const Work& floor)
{
    std::vector<double> conversions;
    std::vector<double> floors;
    for (int run = 0; run < kRuns; ++run)
    {
        floors.push_back(Milliseconds(floor));
        // Made outside the timed work, so creating and destroying the folder does not count as
        // conversion time.
        const ScratchFolder folder;
        conversions.push_back(Milliseconds([&] { conversion(folder); }));
    }
    std::printf("%-6s glyphs=%u time_ms=%.1f floor_ms=%.1f ratio=%.2f peak_mib=%.1f\n", name,
                static_cast<unsigned>(glyphs), Median(conversions), Median(floors),
                Median(conversions) / Median(floors), PeakMebibytes());
    // Brings the line out at once even when the output is redirected, so that finished results can
    // be seen while the next case runs.
    std::fflush(stdout);
}

void Require(bool succeeded, const BString& error)
{
    if (!succeeded)
        throw std::runtime_error(std::string(error.ToUTF8().View()));
}

// Both ends of the range are included. FreeType gives index 0 for a character that the font lacks,
// so those are left out and the result stays in ascending order.
std::vector<unsigned> CharactersOf(const OracleFace& face, unsigned first, unsigned last)
{
    std::vector<unsigned> characters;
    for (unsigned unicode = first; unicode <= last; ++unicode)
    {
        if (FT_Get_Char_Index(face, unicode) != 0)
            characters.push_back(unicode);
    }
    return characters;
}

// The array's size comes from its type, so the name cannot run over it. The mask keeps the number
// to six digits: 0x4E00 becomes "UC004E00", eight characters and a terminator.
template <std::size_t Size>
void NameCharacter(char (&gcgid)[Size], unsigned unicode)
{
    std::snprintf(gcgid, Size, "UC%06X", unicode & 0xFFFFFF);
}

// The least work that visits every outline: each is loaded and taken apart, and nothing is kept.
// The callbacks return 0 because any other value would end the walk of that glyph early.
void WalkAllOutlines(const OracleFace& face)
{
    using Point = const FT_Vector*;
    const FT_Outline_Funcs nothing{[](Point, void*) { return 0; },
                                   [](Point, void*) { return 0; },
                                   [](Point, Point, void*) { return 0; },
                                   [](Point, Point, Point, void*) { return 0; },
                                   0,
                                   0};
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph)
        FT_Outline_Decompose(&face.Load(glyph)->outline, &nothing, nullptr);
}

/// Fills the ideographic sections of a double-byte EBCDIC code page, one after the other.
std::vector<TGCGIDAPair> IntoSections(const std::vector<unsigned>& unicodes)
{
    // The second byte runs from 0x41 to 0xFE, which makes 190 codes for each section. Index 0
    // becomes 0x4541, index 189 becomes 0x45FE, and index 190 starts the next section at 0x4641.
    // Even all 20,992 characters from 0x4E00 to 0x9FFF end in section 0xB3, so the first byte does
    // not overflow.
    constexpr int kFirstSection = 0x45;
    constexpr int kFirstCode = 0x41;
    constexpr int kSectionSize = 190;

    std::vector<TGCGIDAPair> characters(unicodes.size());
    for (std::size_t i = 0; i < unicodes.size(); ++i)
    {
        NameCharacter(characters[i].gcgid, unicodes[i]);
        characters[i].code = (kFirstSection + i / kSectionSize) << 8 | (kFirstCode + i % kSectionSize);
        characters[i].unicode = unicodes[i];
    }
    return characters;
}

void MeasureRaster()
{
    const std::wstring font = IpaGothicFile();
    const OracleFace face(font);
    const std::vector<unsigned> ideographs = CharactersOf(face, 0x4E00, 0x9FFF);

    std::vector<TGCGIDAPair> records = IntoSections(ideographs);
    CGCGIDAPairArray characters;
    // The array holds pointers into `records`, which must not grow or go away while conversions
    // run.
    for (TGCGIDAPair& record : records)
        characters.push_back(&record);
    const TCpgUtilItem codePage{.name = "T10300", .singleByte = false};
    const std::vector<double> sizes{kPointSize};

    const Conversion conversion = [&](const ScratchFolder& folder) {
        BStrArray codedFonts;
        BStrArray charSets;
        codedFonts.Add((folder / L"X0BENCH").c_str());
        charSets.Add((folder / L"C0BNCH").c_str());
        TSaveDbBitmapParam param{.fontFile = font.c_str(),
                                 .codePage = &codePage,
                                 .typeface = L"BENCH",
                                 .resolution = kPelsPerInch,
                                 .pointSizes = &sizes,
                                 .codedFontFiles = &codedFonts,
                                 .charSetFiles = &charSets,
                                 .characters = &characters};
        char error[256];
        const bool saved = SaveDBBitmapFont(param, error);
        Require(saved, error);
    };
    // FreeType takes sizes in 64ths of a point, so 10 points are passed as 640; a width of 0 means
    // the same as the height. At 300 dpi this gives an em of about 41.7 pixels. The size and
    // resolution match those of the conversion, and each glyph is rendered with one bit for each
    // pixel.
    const Work floor = [&] {
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kPointSize * 64), kPelsPerInch, kPelsPerInch);
        for (const unsigned unicode : ideographs)
            face.Load(FT_Get_Char_Index(face, unicode), FT_LOAD_RENDER | FT_LOAD_MONOCHROME);
    };
    Compare("raster", ideographs.size(), conversion, floor);
}

void MeasureType1()
{
    const std::wstring font = DejaVuSansFile();
    const OracleFace face(font);

    // Parallel lists: the name and the character at the same index belong together.
    std::vector<std::string> gcgids;
    std::vector<int> unicodes;
    for (const unsigned unicode : CharactersOf(face, 0x20, 0xFF))
    {
        gcgids.emplace_back(BGCGIDHelper::GetGCGID(unicode, 0).ToAnsi().View());
        unicodes.push_back(static_cast<int>(unicode));
    }
    const char* const noCodePage[256] = {};

    const Conversion conversion = [&](const ScratchFolder& folder) {
        wchar_t error[256];
        const bool saved = SaveType1Font(false, (folder / L"bench.pfb").c_str(), font.c_str(), 0, L"BENCH", L"bench",
                                         (folder / L"CZBENCH").c_str(), true, 0, gcgids, unicodes, noCodePage, error);
        Require(saved, error);
    };
    // The count is that of the whole font, which is what the floor walks, and not that of the
    // characters gathered above.
    Compare("type1", face->num_glyphs, conversion, [&] { WalkAllOutlines(face); });
}

void MeasureCID()
{
    const std::wstring font = NotoSansCjkFile();
    const OracleFace face(font);

    std::vector<TCMapCode> codes;
    // Each character of the Basic Multilingual Plane that the font has is mapped from a code equal
    // to its own number.
    for (const int unicode : CharactersOf(face, 0, 0xFFFF))
    {
        codes.push_back({.code = unicode, .unicode = unicode});
        NameCharacter(codes.back().gcgid, unicode);
    }
    TCMapRequest cmap{.name = L"BENCH-H", .codes = {}};
    // Pointers are taken only once `codes` is complete, since a further push_back could move its
    // elements and leave them dangling.
    for (TCMapCode& code : codes)
        cmap.codes.push_back(&code);
    const std::vector<TCMapRequest*> cmaps{&cmap};

    const Conversion conversion = [&](const ScratchFolder& folder) {
        // Needs a name of its own: `param` keeps only the pointer, and a temporary would be gone
        // before SaveCIDFont reads it.
        const std::wstring charSet = folder / L"CZBENCHC";
        TSaveCIDParam param{.fontFile = font.c_str(),
                            .charSetText = L"BENCH",
                            .charSetFile = charSet.c_str(),
                            .allGlyphs = true,
                            .cmaps = &cmaps};
        wchar_t error[256];
        const bool saved = SaveCIDFont(param, error);
        Require(saved, error);
    };
    Compare("cid", face->num_glyphs, conversion, [&] { WalkAllOutlines(face); });
}

/// Prints a glyph as wide as the engine renders one, onto a canvas that holds all of it: a slanted bar whose curved
/// edges are as flat as lines, flagged as overlapping, so that each edge is sampled four times as finely and spans far
/// more than the scan converter takes in one line. The engine renders no overlapping outline that wide whole, so the
/// floor renders the bar sampled once.
void MeasurePrint()
{
    // 982 points at 2400 dpi: an em of 32,733 pixels, and a bar of 1000 units by 40 as wide.
    constexpr double kBarPointSize = 982;
    constexpr int kDotsPerInch = 2400;
    constexpr unsigned kBar = 0x25AC;
    // Declared first and so destroyed last, after the drawing and the face that were made from the
    // font in it.
    const ScratchFolder fonts;
    const std::wstring font = FlatCurvedBarFont(fonts);
    const BFontDrawing drawing(font.c_str(), 0, kBarPointSize, kDotsPerInch);
    const OracleFace face(font);
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kBarPointSize * 64), kDotsPerInch, kDotsPerInch);
    FT_GlyphSlot slot = face.Load(FT_Get_Char_Index(face, kBar), FT_LOAD_DEFAULT);
    // The metrics are in 64ths of a pixel; the shift leaves whole pixels, and the canvas is made
    // exactly that large.
    const int width = static_cast<int>(slot->metrics.width >> 6);
    const int height = static_cast<int>(slot->metrics.height >> 6);
    Canvas page(width, height);

    // Printing writes no file, so the folder goes unused. All runs print onto the same canvas.
    const Conversion conversion = [&](const ScratchFolder&) {
        drawing.PrintHCenter(page.Dc(), 0, width, height, kBar, nullptr);
    };
    const Work floor = [&] {
        // Rendering turns the slot from an outline into a bitmap, so each run has to load the
        // glyph again, and clear its overlap flag again, before it can render.
        slot = face.Load(FT_Get_Char_Index(face, kBar), FT_LOAD_DEFAULT);
        slot->outline.flags &= ~FT_OUTLINE_OVERLAP;
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    };
    Compare("print", 1, conversion, floor);
    // Guards against timing a print that did nothing: the middle of the bar must have turned
    // black. It is checked after the runs, so it costs no measured time, but the result line is
    // already out by then.
    if (page.Pixel(width / 2, height / 2) != Canvas::kBlack)
        throw std::runtime_error("The bar was not printed.");
}

struct Case
{
    std::string_view name;
    void (*measure)();
};

constexpr Case kCases[] = {
    {"raster", MeasureRaster}, {"type1", MeasureType1}, {"cid", MeasureCID}, {"print", MeasurePrint}};

// The name must match exactly. An unknown one throws, which ends the program through the handler
// of main; cases named before it have already been measured and printed.
void Measure(std::string_view name)
{
    const Case* found = std::ranges::find(kCases, name, &Case::name);
    if (found == std::end(kCases))
        throw std::invalid_argument("Unknown case '" + std::string(name) + "'.");
    found->measure();
}
} // namespace

int main(int argc, char** argv)
try
{
    BxSetAppConsole(true);
    // The helper is initialised only if Glyphkiln has started. This must come before any case,
    // since the cases call on both.
    Require(InitGlyphkiln() && BGCGIDHelper::Init(), L"Glyphkiln did not start.");

    // Cases run in the order given, and one named twice runs twice. Without arguments all of them
    // run, in the order of the table.
    std::vector<std::string_view> names(argv + 1, argv + argc);
    if (names.empty())
        std::ranges::transform(kCases, std::back_inserter(names), &Case::name);
    std::ranges::for_each(names, Measure);

    // Shut down in the reverse order of the start. A failure skips this and goes straight to the
    // handler, which returns 1.
    BGCGIDHelper::Destroy();
    DestroyGlyphkiln();
    return 0;
}
catch (const std::exception& failure)
{
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}

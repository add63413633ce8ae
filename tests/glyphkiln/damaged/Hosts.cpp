/*
 * Plays the programs that work with the libraries: a host opens one file, shows, edits or converts
 * what it finds, saves the outcome to the scratch folder and in most cases reads it back. A host
 * returns true if all of that went through and false if a step was refused. When the library
 * breaks a promise, such as failing without a reason or writing a file it cannot load, Require
 * throws, and the test records a fault. Choices that vary come from a checksum of the input, so
 * that a replayed case takes the same path.
 */
#include "tests/glyphkiln/damaged/Hosts.h"

#include "corelane/Corelane.h"
#include "glyphkiln/Glyphkiln.h"
#include "tests/support/Canvas.h"
#include "tests/support/HandMadeFonts.h"

#include <algorithm>
#include <ranges>

namespace
{

/// A damaged count may promise thousands of glyphs, and a host shows a screenful.
constexpr int kGlyphsShown = 8;

// At 96 dpi 24 points are 24 * 96 / 72 = 32 pixels, half the side of the canvas that Screen gives
// out.
constexpr double kPointSize = 24;
constexpr int kDpi = 96;

// The canvas is made at the first call and kept until the process ends, so all drawing goes
// through one device context.
HDC Screen()
{
    static const Canvas canvas(64, 64);
    return canvas.Dc();
}

// Throws where returning false would pass for an ordinary refusal. The rest of the host is
// skipped, and its locals are destroyed on the way out.
void Require(bool holds, const std::string& fault)
{
    if (!holds)
        throw std::runtime_error(fault);
}

/// A host's buffer for an error text of `kCapacity` characters, with room behind it that must stay untouched.
template <class Char, std::size_t kCapacity = 256>
class Reason
{
public:
    // Handing the buffer to an operation clears it, the room behind it included. One Reason can
    // therefore serve several calls, and an old text is never taken for a new one. The operation's
    // result is an argument of Check, so the clearing comes before the call and the check after
    // it.
    operator Char*()
    {
        std::ranges::fill(m_text, Char());
        return m_text;
    }

    /// Passes on the result of the operation that was handed the buffer.
    bool Check(bool succeeded, const std::string& operation) const
    {
        Require(succeeded || m_text[0] != 0, operation + " failed without a reason");
        // With a capacity of 256, slot 255 must hold zero, so the text has at most 255 characters,
        // and slot 256 is the first that the library may not touch. A text that fills all 256
        // slots without an end is caught by the first test. Success is checked like failure.
        Require(m_text[kCapacity - 1] == 0 && m_text[kCapacity] == 0, operation + " overran the error text");
        return succeeded;
    }

private:
    // The second half takes up an overrun, so that it is noticed here and does not spoil the
    // host's other variables.
    Char m_text[2 * kCapacity] = {};
};

// Reads back a character set that the library has just reported as saved. A refusal here is a
// fault and not a result, and the loader's own text goes into the message.
template <class Loader>
void RequireLoads(const std::wstring& file)
{
    wchar_t error[kLoadErrorCapacity] = {};
    const bool loaded = Loader(file.c_str()).Load(error);
    Require(loaded, "a saved set does not load: " + std::string(BString(error).ToAnsi().View()));
}

// The same demand for fonts, whose drawing classes open a file with LoadFile.
template <class Drawing>
void RequireOpens(const std::wstring& file)
{
    Require(Drawing().LoadFile(file.c_str(), 0, kPointSize, kDpi), "a saved font does not load");
}

// Several hosts call this and drop the result, just to take the damaged file through the detection
// as well.
int KindOf(const wchar_t* file)
{
    TCodedFontInfo info;
    return BTryFontLoader::TryParse(file, info);
}

/// The tools of a glyph editor, one after the other.
void Edit(BOlContours& contours, std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints)
{
    // Taken before anything is changed, because the print below is placed by this box.
    const BRect box = contours.GetBBox();
    contours.GetCBox();
    contours.PrintHCenter(Screen(), 0.03, box.width, box.x, 0, 64, 48);
    for (const BOlContour* contour : contours)
    {
        BOlContours pieces;
        contour->IsClockwise();
        contour->SplitPolygon(pieces);
    }
    // The hints go back to the caller, who hands them to UpdContours together with the contours.
    contours.AutoHinting(hHints, vHints);

    // The styles are tried on a second set of contours. Optimize below works on the caller's own,
    // which may be stored as a glyph afterwards.
    BOlContours styled;
    styled.Assign(contours);
    styled.Bold(20);
    styled.Italic(0.2);
    styled.Offset(10, -10);
    styled.Reverse();
    contours.Optimize();
}

void Show(BOlDrawing& drawing, int glyph)
{
    drawing.HCenterGlyph(Screen(), 0, 64, 48, glyph);
    drawing.PrintHCenter(Screen(), 0, 64, 48, glyph);
}

void CopyAndPaste(BOlDrawing& drawing, int glyph)
{
    BStr2StrMapExt attributes;
    const HGLOBAL block = drawing.OutlineAllocGlobal(glyph, attributes);
    const std::unique_ptr<TOlOutline> outline(TOlOutline::FromGlobal(block, attributes));
    // The block is released before the outline is used, so the outline must not point into it.
    GlobalFree(block);
    drawing.UpdateOutline(glyph, outline.get());
}

/// Shows the glyphs and takes them through the editor. One in three keeps its edits, and one is pasted over itself.
void ShowAndEdit(BOlDrawing& drawing)
{
    drawing.GetAscenderRatio();
    drawing.BeginPrint(kPointSize, kDpi);
    drawing.HCenterChar(Screen(), 0, 64, 48, 'A');
    // A font that reports no glyphs skips the loop. The count is asked for again on each round,
    // since the edits inside work on the same drawing.
    for (int glyph = 0; glyph < std::min(drawing.GetGlyphs(), kGlyphsShown); ++glyph)
    {
        BOlContours contours;
        int advance = 0;
        std::vector<TDoubleInt> hHints;
        std::vector<TDoubleInt> vHints;
        drawing.GetGlyphName(glyph);
        drawing.GetContours(glyph, contours, advance, hHints, vHints);
        Edit(contours, hHints, vHints);
        // Of the eight glyphs shown, 1, 4 and 7 keep their edits.
        if (glyph % 3 == 1)
            drawing.UpdContours(glyph, contours, advance, hHints, vHints);
        if (glyph == 3)
            CopyAndPaste(drawing, glyph);
        // Glyphs 0 to 3 take the four rotations in turn and 4 to 7 take them again. The rotation
        // stays set while the next glyph is read.
        drawing.SetRotation(static_cast<ERotation>(glyph % 4));
        Show(drawing, glyph);
    }
    // A font with a single glyph reaches neither UpdContours nor CopyAndPaste, and is marked as
    // modified all the same.
    drawing.SetModified(true);
}

// False means that the save was refused with a reason. A save that reports success has to produce
// a file that opens, or Require throws.
bool SaveType1(BPFBDrawing& drawing, const std::wstring& file)
{
    Reason<wchar_t> error;
    if (!error.Check(drawing.Save(file.c_str(), error), "BPFBDrawing::Save"))
        return false;
    RequireOpens<BPFBDrawing>(file);
    return true;
}

/// Edits contours that came from elsewhere, and makes them a glyph of a sound font.
bool SaveAsGlyph(BOlContours& contours, int advance, const ScratchFolder& out)
{
    // Built once and kept, so the bytes outlast each drawing that is given a pointer to them.
    static const std::string font = SampleType1Font().Pfb();
    BPFBDrawing drawing;
    drawing.LoadData("", reinterpret_cast<const unsigned char*>(font.data()), static_cast<int>(font.size()), 0,
                     kPointSize, kDpi);

    std::vector<TDoubleInt> hHints;
    std::vector<TDoubleInt> vHints;
    Edit(contours, hHints, vHints);
    // Edit has filled the hints by now, and the edited contours replace glyph 1 of the sound font.
    drawing.UpdContours(1, contours, advance, hHints, vHints);
    Show(drawing, 1);
    return SaveType1(drawing, out / L"glyph.pfb");
}

void Browse(const TCIDCMap& cmap)
{
    std::vector<int> codes;
    std::set<int> sections;
    CFontCodeHexArray components;
    cmap.GetCIDHexCodes(codes);
    cmap.GetCIDSections(sections);
    cmap.GetHexCodes(components);
    // Looks up codes that the map itself has listed. A map with fewer than eight simply ends the
    // loop sooner.
    for (const int code : codes | std::views::take(kGlyphsShown))
    {
        cmap.FindCID(code);
        cmap.GetFontName(cmap.FindHex(code).first);
    }
}

bool OpenEmbeddedFont(const BOutlineChsLoader& set, BOlDrawing& drawing)
{
    int length = 0;
    // Needs a statement of its own: it sets the length that LoadData takes, and the order in which
    // a call's arguments are evaluated is not fixed.
    const unsigned char* data = set.GetOlFileData(length);
    if (!drawing.LoadData("", data, length, 0, kPointSize, kDpi))
        return false;
    ShowAndEdit(drawing);
    return true;
}

// Makes a single-byte and then a double-byte raster font from the same file, and returns true only
// if both were saved.
bool ConvertToRaster(const wchar_t* font, const ScratchFolder& out)
{
    TGCGIDAPair records[] = {
        {"SP010000", 0x4140, ' '}, {"LA020000", 0x41C1, 'A'}, {"LB020000", 0x41C2, 'B'}, {"LC020000", 0x41C3, 'C'}};
    // Holds pointers into the records above, which must therefore outlive both conversions.
    CGCGIDAPairArray characters{records, records + 1, records + 2, records + 3};
    const TCpgUtilItem codePage{.name = "T1SAMPLE", .singleByte = false};
    const std::vector<double> sizes{8};
    BStrArray codedFonts;
    BStrArray charSets;
    codedFonts.Add((out / L"X0SAMP").c_str());
    charSets.Add((out / L"C0SAMP").c_str());

    Reason<char> error;
    const bool single = error.Check(SaveSBBitmapFont(font, 0, kRetryAsSymbol, codePage, L"Sample", 240, true, false,
                                                     false, 5, 5, 0, sizes, codedFonts, charSets, characters, error),
                                    "SaveSBBitmapFont");
    // Loaded before the second conversion starts, because that one is given the same list of
    // character set names.
    if (single)
        RequireLoads<BBitmapChsLoader>(out / L"C0SAMP");

    codedFonts.GetAt(0) = (out / L"X0WIDE").c_str();
    TSaveDbBitmapParam param{.fontFile = font,
                             .codePage = &codePage,
                             .typeface = L"Sample",
                             .resolution = 240,
                             .pointSizes = &sizes,
                             .codedFontFiles = &codedFonts,
                             .charSetFiles = &charSets,
                             .characters = &characters};
    // The call stands to the left of the && so that the double-byte conversion runs even if the
    // single-byte one was refused.
    return error.Check(SaveDBBitmapFont(param, error), "SaveDBBitmapFont") && single;
}

bool ConvertToType1(const wchar_t* font, bool embed, bool allGlyphs, const ScratchFolder& out)
{
    // Slots 1 to 3 are filled. Slot 0 and slots 4 to 255 are null, so the library also meets empty
    // entries.
    const char* codePage[256] = {nullptr, "LA020000,65", "LB020000,66", "LC020000,67"};
    const std::wstring type1 = out / L"converted.pfb";
    const std::wstring charSet = out / L"CZTYPE1";
    Reason<wchar_t> error;
    if (!error.Check(SaveType1Font(embed, type1.c_str(), font, 0, L"Sample", L"converted.pfb", charSet.c_str(),
                                   allGlyphs, 0, {"SP010000", "LA020000", "LB020000", "LC020000"}, {' ', 'A', 'B', 'C'},
                                   codePage, error),
                     "SaveType1Font"))
        return false;
    RequireOpens<BPFBDrawing>(type1);
    RequireLoads<BOutlineChsLoader>(charSet);
    return true;
}

bool ConvertToCIDKeyed(const wchar_t* font, bool allGlyphs, const ScratchFolder& out)
{
    // The request points at these codes, the list at the request and the parameters at the list.
    // All of them have to stay alive until SaveCIDFont returns.
    TCMapCode codes[] = {{"LA020000", 0xC1, 'A'}, {"LB020000", 0xC2, 'B'}, {"LC020000", 0x41C3, 'C'}};
    TCMapRequest request{L"SAMPLE-H", 1, 370, 500, {codes, codes + 1, codes + 2}};
    const std::vector requests{&request};
    const std::wstring charSet = out / L"CZCID";
    TSaveCIDParam param{.fontFile = font,
                        .charSetFile = charSet.c_str(),
                        .allGlyphs = allGlyphs,
                        .exportFiles = true,
                        .cmaps = &requests};
    Reason<wchar_t> error;
    if (!error.Check(SaveCIDFont(param, error), "SaveCIDFont"))
        return false;
    RequireLoads<BOutlineChsLoader>(charSet);
    // The names of the exported files are not given by this function, so they are found by their
    // ending. The folder may also hold the output of earlier conversions.
    for (const std::wstring& name : out.Names())
        if (name.ends_with(L".CID"))
            RequireOpens<BCIDDrawing>(out / name);
    return true;
}

/// A choice that varies from case to case, and is the same when a case is replayed.
bool Toss(const wchar_t* file)
{
    // Depends on the bytes alone: an even checksum gives true and an odd one false, whatever the
    // seed or the time.
    const std::vector<std::uint8_t> bytes = FileContent(file);
    return BZipUtil::CalcCrc32(0, bytes.data(), static_cast<unsigned long>(bytes.size())) % 2 == 0;
}

void Preview(const wchar_t* font)
{
    BFontDrawing preview(font, 0, kPointSize, kDpi);
    double baseline = 0;
    preview.GetBoxPxSize(baseline);
    for (const unsigned code : {'A', 'B', 'C'})
    {
        // The codes 65, 66 and 67 leave 1, 2 and 3, so each letter is drawn in a different
        // rotation.
        preview.SetRotation(static_cast<ERotation>(code % 4));
        preview.MeasureChar(code);
        preview.CharOutHCenter(Screen(), 0, 64, 48, code, L"LA020000");
        preview.PrintHCenter(Screen(), 0, 64, 48, code, nullptr);
        preview.PrintHCenter2(Screen(), 0, 64, 48, code, nullptr);
    }
}

/// The way of the operations that throw their reason.
template <class Operation>
bool Succeeds(Operation operation)
{
    try
    {
        operation();
        return true;
    }
    catch (const BString& reason)
    {
        // Only a thrown BString counts as a refusal, and it must say something. Exceptions of
        // other types pass through to the test and are recorded as faults.
        Require(!reason.IsEmpty(), "an empty reason was thrown");
        return false;
    }
}

} // namespace

bool host::UseCodedFont(const wchar_t* file, const ScratchFolder& out)
{
    TCodedFontInfo info;
    if (BTryFontLoader::TryParse(file, info) != BTryFontLoader::kCodedFont)
        return false;
    // Writes the sections just read and detects the kind of the new file. If it is no longer a
    // coded font, the host returns false and the case does not count as gone through.
    SaveCodedFont((out / L"X0SAVED").c_str(), info.sections);
    return KindOf((out / L"X0SAVED").c_str()) == BTryFontLoader::kCodedFont;
}

bool host::UseCodePage(const wchar_t* file, const ScratchFolder& out)
{
    KindOf(file);
    TCpgUtilItem item;
    std::vector<int> sections;
    CCodePairArray pairs;
    if (!Succeeds([&] { BCodepageUtil::Load(file, &item, &sections, &pairs); }))
        return false;

    // Load yields wide names and Save takes narrow ones, so the pairs are converted in between.
    CCodeAPairArray narrow;
    for (const TCodePair& pair : pairs)
        WideToAnsi(pair.gcgid, narrow.emplace_back(pair.code).gcgid, sizeof(TCodeAPair::gcgid));
    if (!BCodepageUtil::Save(out.Path().c_str(), L"T1SAVED", nullptr, item, narrow))
        return false;
    Require(Succeeds([&] { BCodepageUtil::Load((out / L"T1SAVED").c_str(), &item, nullptr, &pairs); }),
            "a saved code page does not load");
    return true;
}

bool host::UseRasterSet(const wchar_t* file, const ScratchFolder& out)
{
    KindOf(file);
    BBitmapChsLoader set(file);
    // Loading has an error buffer of its own capacity, and so a separate Reason that lives only
    // for this test.
    if (Reason<wchar_t, kLoadErrorCapacity> loadError; !loadError.Check(set.Load(loadError), "BBitmapChsLoader::Load"))
        return false;
    Reason<wchar_t> error;

    // Keeps a pointer to the set's font information, so the set is declared first and destroyed
    // last.
    BRasterDrawing drawing(&set.GetFocaInfo(), Screen(), Canvas::kBlack);
    std::vector<std::string> gcgids;
    std::vector<int> codes;
    for (const TCharPattern* pattern : set.GetCharPatterns() | std::views::take(kGlyphsShown))
    {
        for (int orientation = 0; orientation < kOrientationCount; ++orientation)
        {
            // Even orientations are drawn at 1 and odd ones at 0.4.
            drawing.DrawHChar(pattern, orientation % 2 == 0 ? 1 : 0.4, orientation, {0, 0, 64, 64}, 48);
            drawing.PrintHChar(pattern, {0, 0, 64, 64}, 0.75, 300, orientation);
        }
        gcgids.push_back(pattern->name);
        // The names and codes run in step. The third pattern finds two codes in the list and gets
        // 'A' + 2 = 'C'.
        codes.push_back('A' + static_cast<int>(codes.size()));
    }

    set.UpdateThreshold(Toss(file));
    const bool saved =
        error.Check(set.SaveCharSet((out / L"C0SAVED").c_str(), &set.GetFocaInfo(), error), "SaveCharSet");
    if (saved)
        RequireLoads<BBitmapChsLoader>(out / L"C0SAVED");

    // Tracing to outlines is tried even if the raster set could not be saved. That earlier result
    // is kept and returned at the end.
    const std::wstring type1 = out / L"traced.pfb";
    if (!error.Check(set.ExportPFB(gcgids, codes, type1.c_str(), (out / L"CZTRACED").c_str(), 10, 2, 1, error),
                     "BBitmapChsLoader::ExportPFB"))
        return false;
    RequireOpens<BPFBDrawing>(type1);
    RequireLoads<BOutlineChsLoader>(out / L"CZTRACED");
    return saved;
}

bool host::UseOutlineSet(const wchar_t* file, const ScratchFolder& out)
{
    KindOf(file);
    BOutlineChsLoader set(file);
    if (Reason<wchar_t, kLoadErrorCapacity> loadError; !loadError.Check(set.Load(loadError), "BOutlineChsLoader::Load"))
        return false;
    Reason<wchar_t> error;

    BStrArray gcgids;
    set.GetGCGIDs(gcgids);
    for (const BString& gcgid : gcgids)
        set.FindCharPattern(gcgid.cx_str());
    set.GetPFBDesc();
    set.GetCIDDesc();
    for (const TCIDCMap* cmap : set.GetCMapArray())
        Browse(*cmap);
    // A component may come without a drawing, and is then passed over.
    for (const TPFBFNG* component : set.GetCIDPFBs())
        if (component->drawing)
            Show(*component->drawing, 1);

    const std::wstring saved = out / L"CZSAVED";
    BPFBDrawing type1;
    BCIDDrawing cidKeyed;
    // The kind of set decides which drawing is loaded, and the other stays empty. If the embedded
    // font does not open, the && skips the save and the set counts as refused.
    const bool done = set.IsPFB() ? OpenEmbeddedFont(set, type1) &&
                                        error.Check(set.SavePFBFoca(&type1, saved.c_str(), error), "SavePFBFoca")
                                  : OpenEmbeddedFont(set, cidKeyed) &&
                                        error.Check(set.SaveCIDFoca(&cidKeyed, saved.c_str(), error), "SaveCIDFoca");
    // A set without any names may be saved, but is not required to load again.
    if (done && gcgids.GetCount() > 0)
        RequireLoads<BOutlineChsLoader>(saved);
    return done;
}

bool host::UseType1Font(const wchar_t* file, const ScratchFolder& out)
{
    // The converter opens the file by itself, before the drawing does. Its refusal does not end
    // the host and only makes the final result false.
    const bool embedded = ConvertToType1(file, /*embed=*/true, Toss(file), out);
    BPFBDrawing drawing;
    if (!drawing.LoadFile(file, 0, kPointSize, kDpi))
    {
        // LoadFile takes no error buffer, so the reason is asked of the drawing.
        Require(*drawing.GetLastError(), "BPFBDrawing::LoadFile failed without a reason");
        return false;
    }

    BString names[BPFBDrawing::kEncodingSize];
    drawing.BuildHexGlyphs(names);
    drawing.GetStdHexCodeCount();
    Reason<wchar_t> error;
    // Comes before the edits, so the export works on the font as it was loaded.
    const bool exported = error.Check(drawing.ExportPFB({1, 2}, {"A", "B"}, (out / L"exported.pfb").c_str(), error),
                                      "BPFBDrawing::ExportPFB");
    if (exported)
        RequireOpens<BPFBDrawing>(out / L"exported.pfb");

    ShowAndEdit(drawing);
    int position = -1;
    drawing.InsertGlyph(position, "added", nullptr);
    drawing.RemoveGlyph("C");
    // Saving stands first so that it runs in any case, even after a refused export or conversion.
    return SaveType1(drawing, out / L"saved.pfa") && exported && embedded;
}

bool host::UseCIDFont(const wchar_t* file, const ScratchFolder& out)
{
    BCIDDrawing drawing;
    if (!drawing.LoadFile(file, 0, kPointSize, kDpi))
    {
        Require(*drawing.GetLastError(), "BCIDDrawing::LoadFile failed without a reason");
        return false;
    }

    ShowAndEdit(drawing);
    int position = -1;
    // Added before the save, so that the written file has to cope with the new glyph too.
    drawing.InsertGlyph(position, nullptr);
    const std::wstring saved = out / L"saved.cid";
    Reason<wchar_t> error;
    if (!error.Check(drawing.Save(saved.c_str(), error), "BCIDDrawing::Save"))
        return false;
    RequireOpens<BCIDDrawing>(saved);
    return true;
}

bool host::UseCMap(const wchar_t* file, const ScratchFolder&)
{
    BCMapLoader loader;
    if (wchar_t error[256]; !loader.Parse(file, error))
        return false;
    BCIDRangeArray ranges;
    loader.GetCIDRangeArray(ranges);

    TCIDCMap cmap;
    const bool complete = cmap.TakeContent(loader);
    // Browsed even if the content was not taken completely, since a host may show a partial map.
    Browse(cmap);
    // What the reader did not take it says by line; such a CMap is not saved again.
    if (!cmap.notRead.empty())
        Require(!cmap.DescribeNotRead().IsEmpty(), "a CMap with text not read describes none of it");
    return complete && cmap.notRead.empty();
}

bool host::UseSfnt(const wchar_t* file, const ScratchFolder& out)
{
    std::vector<TFontNameInfo> names;
    std::vector<TFontCharRange> ranges;
    unsigned flags = 0;
    BTTFUtil::IsOpenType(file);
    bool done = BTTFUtil::GetFontNames(file, names);
    // The &= does not cut the chain short. If the names are refused, the ranges and all three
    // conversions are still tried, and the host returns false at the end.
    done &= Succeeds([&] { BTTFUtil::GetUnicodeRanges(file, 0, ranges, flags); });

    Preview(file);
    // A file that this class does not open skips the block without changing the result.
    if (BTTFDrawing drawing; drawing.LoadFile(file, 0, kPointSize, kDpi))
    {
        BOlContours contours;
        double baseline = 0;
        drawing.GetBoxPxSize(baseline);
        drawing.GetContours('B', contours);
        ShowAndEdit(drawing);
    }

    // Drawn once, so that both outline conversions agree on whether all glyphs are taken.
    const bool allGlyphs = Toss(file);
    done &= ConvertToRaster(file, out);
    done &= ConvertToType1(file, /*embed=*/false, allGlyphs, out);
    done &= ConvertToCIDKeyed(file, allGlyphs, out);
    return done;
}

bool host::UsePicture(const wchar_t* file, const ScratchFolder& out)
{
    int width = 0;
    int height = 0;
    // Only the reading matters, and the array is released at once. Deleting a null pointer does
    // nothing.
    delete[] ReadBitmapBytes(file, width, height);

    BOlContours contours;
    if (!contours.LoadBitmapW({.scale = 3}, file, Toss(file) ? 0 : 20, 0))
        return false;
    contours.OptimizeBitmap();
    // The glyph is stored and saved even if the picture gave no contours, but such a case does not
    // count as gone through.
    return SaveAsGlyph(contours, 900, out) && !contours.empty();
}

bool host::UseFontResources(const wchar_t* file, const ScratchFolder& out)
{
    bool done = true;
    // A refusal of one resource does not keep the other from being tried.
    for (const int resource : {kGcgidTableResource, kConfigurationResource})
    {
        BXmlDocument document;
        wchar_t error[kFontResErrorCapacity] = {};
        if (!GetFontResInfo(file, resource, document, error))
        {
            Require(error[0], "GetFontResInfo failed without a reason");
            done = false;
            continue;
        }
        // Damage may have removed any part of this path. The chain asks no questions in between,
        // so a search that finds nothing must still return a node that can be called.
        document.SelectSingleNode(L"/configuration/special-table/page").ToElement().GetAttribInt(L"CPGID");
        for (BXmlNode row = document.GetRootElement().FirstChild(); row.IsValid(); row = row.NextSibling())
            BGCGIDHelper::GetUnicode(row.ToElement().GetAttribute(L"GCGID"));
        // Both resources are saved under one name, so the second replaces the first.
        done &= document.Save((out / L"saved.xml").c_str());
    }
    return done;
}

bool host::UseContourXml(const wchar_t* file, const ScratchFolder& out)
{
    const std::string text = FileText(file);
    // GMEM_FIXED makes the handle the address itself, so the text can be copied without locking.
    // No terminating zero is added, and the reader has to go by the size of the block.
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, text.size());
    text.copy(static_cast<char*>(block), text.size());
    BStr2StrMapExt attributes;
    const std::unique_ptr<TOlOutline> pasted(TOlOutline::FromGlobal(block, attributes));
    GlobalFree(block);
    pasted->Rotate(ERotation::Quarter);

    BXmlDocument document;
    BOlContours contours;
    const bool parsed = document.Load(file);
    // Called whether or not the document parsed, so that contours are also read from what a failed
    // load leaves behind.
    contours.LoadXML(document);
    GlobalFree(contours.ToGlobal());
    // The contours come from the XML document and the advance from the pasted outline, so both
    // ways of reading the text meet in the saved glyph.
    return SaveAsGlyph(contours, pasted->advance, out) && parsed;
}

// The smallest host of the toolkit. "convert FONT FOLDER" turns the characters of EBCDIC code page 500 into an AFP
// raster font, a Type 1 font and a CID-keyed font, and prints the name of each file that it has written. When a file
// cannot be written it stops, with the reason on standard error and the status 1.

#include "Preview.h"

#include "corelane/Corelane.h"
#include "glyphkiln/Glyphkiln.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <io.h>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr int kCodePage = 500;
constexpr int kSpaceCode = 0x40;
constexpr int kLastCode = 0xFE;
constexpr double kPointSize = 10;
constexpr int kPelsPerInch = 300;
constexpr wchar_t kTypeface[] = L"DEMO";

struct Job
{
    std::FILE* names; ///< where the files written are listed
    fs::path font;
    fs::path folder;
    std::vector<TGCGIDAPair> characters;
};

/// Holds the font engine and the GCGID tables for a scope.
struct Toolkit
{
    Toolkit() { InitGlyphkiln(); }
    ~Toolkit()
    {
        BGCGIDHelper::Destroy();
        DestroyGlyphkiln();
    }
};

void Print(std::FILE* stream, const BString& line)
{
    std::fprintf(stream, "%s\n", std::string(line.ToUTF8().View()).c_str());
    std::fflush(stream);
}

/// Lists files that have been written whole. A save that returns true has written all of its files.
void Report(const Job& job, std::initializer_list<fs::path> names)
{
    for (const fs::path& name : names)
        Print(job.names, (job.folder / name).generic_wstring().c_str());
}

/// In console mode the library prints its messages on standard output, which is kept here for the names of the files
/// written: scripts read them, in UTF-8 and without carriage returns. So that stream gets a handle of its own, and the
/// library's messages go to standard error.
std::FILE* TakeStandardOutput()
{
    const int handle = _dup(_fileno(stdout));
    std::FILE* names = handle < 0 || _setmode(handle, _O_BINARY) < 0 ? nullptr : _fdopen(handle, "wb");
    if (!names || _dup2(_fileno(stderr), _fileno(stdout)) != 0)
        return stdout;
    return names;
}

/// `SaveCodedFont` and `BBitmapUtil::SaveBitmap` do not tell their caller whether they have written a file, but neither
/// leaves one that is incomplete. So `write` makes a draft under a name that no file has, and only a draft that exists
/// takes the place of `file`: an earlier file stays unless a new one is complete.
void WriteWhole(const fs::path& file, const std::function<void(const fs::path& draft)>& write)
{
    // The user keeps a read-only file, and not every system refuses to replace one.
    if (const DWORD attributes = GetFileAttributesW(file.c_str());
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throw BString::FormatS(L"Could not write '%s': the file is read-only.", file.c_str());

    fs::path draft = file;
    draft += L".new";
    if (FileExists(draft.c_str()) && !DeleteFileW(draft.c_str())) // left behind by a run that was stopped
        throw BString::FormatS(L"Could not remove '%s': %s", draft.c_str(), BxGetLastError().cx_str());
    write(draft);
    if (!FileExists(draft.c_str()))
        throw BString::FormatS(L"Could not write '%s'.", file.c_str());
    if (!MoveFileExW(draft.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        const BString reason = BxGetLastError();
        DeleteFileW(draft.c_str());
        throw BString::FormatS(L"Could not write '%s': %s", file.c_str(), reason.cx_str());
    }
}

template <class Record>
std::vector<Record*> PointersTo(std::vector<Record>& records)
{
    std::vector<Record*> pointers;
    for (Record& record : records)
        pointers.push_back(&record);
    return pointers;
}

/// Windows knows the code page's Unicode values, and FontRes.bin their GCGIDs.
std::vector<TGCGIDAPair> ListCharacters()
{
    if (!BGCGIDHelper::Init())
        throw BString(L"Could not load the GCGID tables.");

    std::vector<TGCGIDAPair> characters;
    for (int code = kSpaceCode; code <= kLastCode; ++code)
    {
        const char byte = static_cast<char>(code);
        TGCGIDAPair& character = characters.emplace_back();
        character.code = static_cast<unsigned short>(code);
        character.unicode = BString::ToUnicode(BString().FromAnsi(&byte, 1, kCodePage));
        WideToAnsi(BGCGIDHelper::GetGCGID(character.unicode, kCodePage), character.gcgid, sizeof character.gcgid);
    }
    return characters;
}

TCpgUtilItem DescribeCodePage()
{
    return {.name = "T1V10500",
            .description = "INTERNATIONAL NO. 5",
            .gcsgid = 697,
            .cpgid = kCodePage,
            .spaceSection = kSpaceCode,
            .spaceCode = kSpaceCode,
            .encoding = 0x6100}; // single-byte EBCDIC
}

void WriteCodePage(const Job& job)
{
    CCodeAPairArray pairs;
    for (const TGCGIDAPair& character : job.characters)
        std::ranges::copy(character.gcgid, pairs.emplace_back(character.code).gcgid);

    if (!BCodepageUtil::Save(job.folder.c_str(), L"T1V10500", nullptr, DescribeCodePage(), pairs))
        throw BString(L"Could not write the code page.");
    Report(job, {"T1V10500"});
}

void WriteRasterFont(Job& job)
{
    BStrArray codedFonts;
    BStrArray charSets;
    codedFonts.Add((job.folder / "X0DEMO10").c_str());
    charSets.Add((job.folder / "C0DEMO10").c_str());
    CGCGIDAPairArray characters = PointersTo(job.characters);

    char error[256];
    if (!SaveSBBitmapFont(job.font.c_str(), /*faceIndex=*/0, /*flags=*/0, DescribeCodePage(), kTypeface, kPelsPerInch,
                          /*relativeMetrics=*/false, /*italic=*/false, /*designFlag40=*/false, kMediumClass,
                          kMediumClass, /*fontUseFlags=*/0, {kPointSize}, codedFonts, charSets, characters, error))
        throw BString(error);
    Report(job, {"C0DEMO10", "X0DEMO10"});

    WriteWhole(job.folder / "preview.bmp",
               [&](const fs::path& draft) { WritePreview(job.font, job.folder / "C0DEMO10", draft); });
    Report(job, {"preview.bmp"});
}

void WriteType1Font(const Job& job)
{
    std::vector<std::string> gcgids;
    std::vector<int> unicodes;
    std::string entries[256];
    const char* codePage[256] = {};
    for (const auto& [gcgid, code, unicode] : job.characters)
    {
        gcgids.push_back(gcgid);
        unicodes.push_back(static_cast<int>(unicode));
        entries[code] = gcgids.back() + ',' + std::to_string(unicode);
        codePage[code] = entries[code].c_str();
    }

    wchar_t error[256];
    if (!SaveType1Font(/*embedSource=*/false, (job.folder / "demo.pfb").c_str(), job.font.c_str(), /*faceIndex=*/0,
                       kTypeface, L"demo.pfb", (job.folder / "CZDEMO").c_str(), /*allGlyphs=*/false, /*fncFlags=*/0,
                       gcgids, unicodes, codePage, error))
        throw BString(error);
    Report(job, {"demo.pfb", "demo.afm", "demo.pfm", "CZDEMO"});

    // The coded font's name comes from its file name without the extension, so the draft's name gives the same file.
    TSectionIndex entry{.charSetName = "CZDEMO", .codePageName = "T1V10500"};
    WriteWhole(job.folder / "XZDEMO", [&](const fs::path& draft) { SaveCodedFont(draft.c_str(), {&entry}); });
    Report(job, {"XZDEMO"});
}

/// The CIDFont is exported under its name, which comes from the font and by which the character set carries it. The
/// library gives the name of the file that it makes of it.
fs::path CIDFontFile(const fs::path& charSet)
{
    BOutlineChsLoader set(charSet.c_str());
    if (wchar_t error[kLoadErrorCapacity]; !set.Load(error))
        throw BString(error);
    return GetExportFileName(set.GetCIDDesc().cx_str(), L".CID").cx_str();
}

void WriteCIDFont(const Job& job)
{
    std::vector<TCMapCode> codes;
    for (const auto& [gcgid, code, unicode] : job.characters)
    {
        codes.push_back({.code = code, .unicode = static_cast<int>(unicode)});
        std::copy_n(gcgid, sizeof codes.back().gcgid, codes.back().gcgid);
    }
    const std::vector<TCMapCode*> pointers = PointersTo(codes);
    TCMapRequest cmap{.name = L"DEMO-H", .codes = {pointers.begin(), pointers.end()}};
    const std::vector<TCMapRequest*> cmaps{&cmap};

    const fs::path charSet = job.folder / "CZDEMOC";
    TSaveCIDParam param{.fontFile = job.font.c_str(),
                        .charSetText = kTypeface,
                        .charSetFile = charSet.c_str(),
                        .exportFiles = true,
                        .cmaps = &cmaps};
    if (wchar_t error[256]; !SaveCIDFont(param, error))
        throw BString(error);
    Report(job, {"CZDEMOC", CIDFontFile(charSet), "DEMO-H.CMP", "UNICODE-UCS2.CMP"});
}

void Convert(std::FILE* names, const fs::path& font, const fs::path& folder)
{
    BxSetAppConsole(true);
    const Toolkit toolkit;
    Job job{names, font, folder, ListCharacters()};

    std::error_code ignored;
    if (!BDirectory::Create(fs::absolute(folder, ignored).c_str()))
        throw BString::FormatS(L"Could not create the folder '%s'.", folder.c_str());

    WriteCodePage(job);
    WriteRasterFont(job);
    WriteType1Font(job);
    WriteCIDFont(job);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::FILE* names = TakeStandardOutput();
    if (argc != 3)
    {
        Print(stderr, L"Usage: convert FONT FOLDER");
        return 2;
    }

    try
    {
        Convert(names, argv[1], argv[2]);
        return 0;
    }
    catch (const BString& message)
    {
        Print(stderr, message);
        return 1;
    }
}

/*
 * Builds double-byte raster fonts from characters that are grouped by the high byte of their code
 * as they are added. Save sorts each group by GCGID once, then goes through the sizes: every
 * section is rendered into a character set with a matching code page, and a coded font ties the
 * finished sections together. All the files of a save join one SaveCommit, so that they are
 * committed together after the last size or a cancellation. Sizes and characters therefore have to
 * be added before Save is called.
 */
#include "glyphkiln/afp/raster/BDBBitmapFontWriter.h"

#include "corelane/files/BPath.h"
#include "glyphkiln/afp/fields/CodedFontFields.h"
#include "glyphkiln/afp/fields/CodePageFields.h"
#include "glyphkiln/afp/raster/SectionRenderer.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/SaveCommit.h"

#include <algorithm>

namespace
{

constexpr std::size_t kMaxPatternData = 16000;

/// The sections of a code page in the host layout.
constexpr unsigned kFirstHostSection = 0x41;
constexpr unsigned kLastHostSection = 0xFE;

constexpr int kPcSpaceCode = 0x20;

/// Coded fonts whose names start like this are for outline character sets, which need a size: 10 points, in 1/1440
/// inch.
constexpr std::string_view kOutlineFontPrefix = "XZ";
// A point is 1/72 inch and so 20 of these units: 10 times 20 gives 200.
constexpr int kOutlineFontSize = 200;

/// The part of the progress that the sizes share.
constexpr double kSizesPercent = 97;

/// The base name of a path in upper case, followed by the section.
BString SectionName(const wchar_t* path, unsigned section)
{
    // For a path ending in "c0abcd.ext" and section 0x41 this gives "C0ABCD41". The two hex digits
    // keep a leading zero, so section 5 ends in "05". The extension is lost, and a caller that
    // wants it adds it again.
    return BString::FormatS(L"%s%02X", BPath::GetFileNameWithoutExt(path).ToUpper().cx_str(), section);
}

BString Sibling(const wchar_t* path, const BString& name)
{
    return BPath::GetDirectory(path) + L"\\" + name;
}

template <std::size_t Size>
BString Widened(const char (&text)[Size])
{
    return BString(std::string(FixedText(text)).c_str());
}

std::vector<CodedFontEntry> CodedFontGroups(const wchar_t* path, std::span<const TSectionIndex> entries)
{
    // The coded font's own name decides, not those of the character sets it lists. All its groups
    // get the same size: 200 with the prefix, else 0.
    const bool forOutlines = FromEbcdicText(ResourceName(path)).starts_with(kOutlineFontPrefix);

    std::vector<CodedFontEntry> groups;
    for (const TSectionIndex& entry : entries)
    {
        groups.push_back({ResourceName(Widened(entry.charSetName)), ResourceName(Widened(entry.codePageName)),
                          forOutlines ? kOutlineFontSize : 0, entry.section});
    }
    return groups;
}

} // namespace

BDBBitmapFontWriter::BDBBitmapFontWriter(TSaveProgress* progress, const TCpgUtilItem& codePage,
                                         RasterFontOptions options)
    : m_progress(progress), m_codePage(codePage), m_codePageName(Widened(codePage.name)),
      m_pcLayout(codePage.doubleByte), m_options(std::move(options))
{
}

void BDBBitmapFontWriter::AddSize(double pointSize, const wchar_t* codedFontPath, const wchar_t* charSetPath)
{
    m_sizes.push_back({pointSize, codedFontPath, charSetPath});
}

void BDBBitmapFontWriter::AddChar(std::string_view gcgid, unsigned short code, unsigned int unicode)
{
    // Code 0x4A81 belongs to section 0x4A. In the host layout code 0x0040 falls into section 0 and
    // is dropped without a report, while the PC layout takes any section.
    const unsigned section = code >> 8;
    if (m_pcLayout || (section >= kFirstHostSection && section <= kLastHostSection))
        m_sections[section].push_back({ToEbcdicName(gcgid), code, unicode});
}

bool BDBBitmapFontWriter::Save(char* error)
{
    // Cleared first, so that a false result with an empty text means a cancelled save.
    CopyErrorText(error, L"");
    for (auto& [number, section] : m_sections)
        SortByGcgid(section);

    try
    {
        // A cancelled save keeps what it has written, as a failed one does not.
        SaveCommit save;
        const bool complete = _WriteSizes(save);
        // Reached by complete and cancelled saves alike. A FontError skips it, and the SaveCommit
        // is then destroyed uncommitted before the handler below runs.
        save.Commit();
        if (complete)
            m_progress.Finish();
        else
            m_progress.SetState(kSaveFinished);
        return complete;
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message());
        m_progress.Fail(failure.Message());
        return false;
    }
}

bool BDBBitmapFontWriter::_WriteSizes(SaveCommit& save) const
{
    // Two sizes get 48.5 percent each. The lower limit of 1 avoids a division by zero when no size
    // was added; the loop then does nothing and the save counts as complete.
    const double step = kSizesPercent / static_cast<double>(std::max<std::size_t>(m_sizes.size(), 1));
    double stageStart = m_progress.Percent();
    m_progress.SetStage(stageStart, stageStart + step);

    for (const TBitmapFontSize& size : m_sizes)
    {
        const std::vector<unsigned> written = WriteDBCharSetFiles(size, step, save);
        WriteDBCodedFontFile(size, written, save);
        // Tested only after the coded font is drafted, so that a cancelled size still lists its
        // finished sections. The second test catches a cancellation that came during the last
        // section.
        if (written.size() < m_sections.size() || m_progress.IsCancelled())
            return false;

        stageStart += step;
        m_progress.SetPercent(stageStart);
        m_progress.SetStage(stageStart, stageStart + step);
    }
    return true;
}

std::vector<unsigned> BDBBitmapFontWriter::WriteDBCharSetFiles(const TBitmapFontSize& size, double stagePercent,
                                                               SaveCommit& save) const
{
    const double slice = stagePercent / 100;
    SectionRenderer renderer(m_options, size.pointSize);
    m_progress.Advance(slice * 0.01);

    std::vector<unsigned> written;
    for (const auto& [number, section] : m_sections)
    {
        // Rendered before either file is started, so that a section that fails leaves neither behind.
        const BString name = SectionName(size.charSetPath, number) + BPath::GetFileExtent(size.charSetPath);
        const RasterSetStyle style = {kMaxPatternData, true, SectionRenderer::IsIdeographic(number)};
        RasterCharSetFile file(Sibling(size.charSetPath, name), m_options, size.pointSize, style);
        const RasterFontValues& font = renderer.RenderDBGlyphs(number, section, file);
        FieldWriter codePage = DraftCodePageFile(size, number, section);
        file.Draft(font);
        // Both files are fully drafted by now. An error in either draft is thrown before one of
        // the pair has joined the save without the other.
        codePage.AddTo(save);
        file.AddTo(save);
        written.push_back(number);

        m_progress.Advance(slice * 99 / static_cast<double>(m_sections.size()));
        // Asked only after a section is finished, so even a save cancelled at the outset has one
        // section to list; the coded font refuses an empty list.
        if (m_progress.IsCancelled())
            break;
    }
    return written;
}

FieldWriter BDBBitmapFontWriter::DraftCodePageFile(const TBitmapFontSize& size, unsigned number,
                                                   const Section& section) const
{
    CodePageDescriptor descriptor;
    descriptor.description = FixedText(m_codePage.description);
    descriptor.codePointCount = static_cast<unsigned>(section.size());
    descriptor.gcsgid = m_codePage.gcsgid;
    descriptor.cpgid = m_codePage.cpgid;
    descriptor.encoding = m_codePage.encoding;

    CodePageControl control;
    control.defaultFlags = m_codePage.defaultFlags;
    control.spaceSection = m_pcLayout ? 0 : m_codePage.spaceSection;
    control.spaceCode = m_pcLayout ? kPcSpaceCode : m_codePage.spaceCode;
    // Each section's page is written with single-byte groups, so the double-byte flag is cleared
    // and the other space flags pass through.
    control.spaceFlags = m_codePage.spaceFlags & ~kSpaceFlagDoubleByte;

    std::vector<CodePageEntry> entries;
    for (const TBitmapFontChar& character : section)
        entries.push_back({character.gcgid, character.code});

    // The page is placed beside the coded font, not beside the character set, and its file name
    // has no extension.
    const BString path = Sibling(size.codedFontPath, SectionName(m_codePageName, number));
    const EbcdicName name = ResourceName(path);
    FieldWriter file(path, L"Open codepage file '%s' failed");
    file.Write(FieldId::BeginCodePage, name);
    Write(file, descriptor);
    Write(file, control);
    WriteCodePageIndex(file, entries, kSingleByteGroup);
    file.Write(FieldId::EndCodePage, name);
    file.Finish();
    return file;
}

void BDBBitmapFontWriter::WriteDBCodedFontFile(const TBitmapFontSize& size, std::span<const unsigned> sections,
                                               SaveCommit& save) const
{
    if (sections.empty())
        throw FontError(m_sections.empty() ? L"No section" : L"No pattern in any section");

    std::vector<TSectionIndex> entries;
    for (const unsigned section : sections)
    {
        TSectionIndex& entry = entries.emplace_back();
        entry.section = section;
        // Built by the same function as the file names, so that the references match the files
        // written for this section.
        SetFixedText(entry.charSetName, SectionName(size.charSetPath, section).ToAnsi().View());
        SetFixedText(entry.codePageName, SectionName(m_codePageName, section).ToAnsi().View());
    }
    DraftCodedFont(size.codedFontPath, CodedFontGroups(size.codedFontPath, entries)).AddTo(save);
}

void BDBBitmapFontWriter::WriteCodedFontFile(const wchar_t* path, std::span<const TSectionIndex> entries)
{
    WriteCodedFont(path, CodedFontGroups(path, entries));
}

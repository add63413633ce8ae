/*
 * Turns a code page file into plain records and lists, and writes such records back as a file.
 * Loading runs one parser over the file and copies from it only after it has succeeded, so a
 * failed load changes no output. Saving first converts and sorts the caller's pairs, because the
 * index fields take their EBCDIC names and their order from that list.
 */
#include "glyphkiln/afp/codepage/BCodepageUtil.h"

#include "corelane/files/BDirectory.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/strings/Ebcdic.h"
#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/codepage/BCpgParser.h"
#include "glyphkiln/afp/fields/BeginField.h"
#include "glyphkiln/support/ByteWriter.h"
#include "glyphkiln/support/FontError.h"

#include <algorithm>
#include <cstring>

namespace
{

/// Default character use flags: the character is invalid, and is not to be printed.
constexpr int kInvalidAndNotPrinted = 0xC0;

constexpr unsigned kMaxDoubleByteCode = 0xFFFF;

// The mask drops what lies above the second byte: 0x4182 gives 0x41, and 0x1F600 gives 0xF6.
int SectionOf(unsigned code)
{
    return code >> 8 & 0xFF;
}

// The encoding may be the one that the parser derived from the space character, so `pc` can be
// true for a page whose file names no scheme.
TCpgUtilItem Describe(const BCpgParser& page)
{
    const CodePageDescriptor& descriptor = page.Descriptor();
    const CodePageControl& control = page.Control();

    TCpgUtilItem item;
    SetFixedText(item.name, page.Name());
    SetFixedText(item.description, descriptor.description);
    SetFixedText(item.defaultGcgid, FromEbcdicText(control.defaultGcgid));
    item.gcsgid = descriptor.gcsgid;
    item.cpgid = descriptor.cpgid;
    item.pc = descriptor.encoding == kEncodingPcSingleByte;
    item.singleByte = page.IsSingleByte();
    item.defaultFlags = static_cast<unsigned char>(control.defaultFlags);
    item.spaceSection = static_cast<unsigned char>(control.spaceSection);
    item.spaceCode = static_cast<unsigned char>(control.spaceCode);
    item.spaceFlags = static_cast<unsigned char>(control.spaceFlags);
    item.encoding = static_cast<unsigned short>(descriptor.encoding);
    item.doubleByte = IsDoubleByteCodePage(page);
    return item;
}

// The map runs in ascending order, so two-byte codes with the same high byte are neighbours and a
// look at the last section is enough: 0x4040, 0x4041 and 0x4141 give 0x40 and 0x41.
std::vector<int> ListSections(const BCpgParser& page)
{
    std::vector<int> sections;
    for (const auto& [code, gcgid] : page.CodeMap())
        if (sections.empty() || sections.back() != SectionOf(code))
            sections.push_back(SectionOf(code));
    return sections;
}

CCodePairArray ListPairs(const BCpgParser& page)
{
    CCodePairArray pairs;
    for (const auto& [code, gcgid] : page.CodeMap())
    {
        TCodePair& pair = pairs.emplace_back();
        pair.code = code;
        SetFixedText(pair.gcgid, BString(gcgid.c_str()).View());
    }
    return pairs;
}

bool CompareCodePoint(const TCodeAPair& a, const TCodeAPair& b)
{
    return a.code < b.code;
}

/// For pairs that are in EBCDIC already.
bool CompareGcgid(const TCodeAPair& a, const TCodeAPair& b)
{
    return FixedText(a.gcgid) < FixedText(b.gcgid);
}

// Converts before it sorts, since a single-byte page is ordered by the EBCDIC bytes of its GCGIDs,
// where letters come before digits, the reverse of ASCII. The sort is stable, so pairs with equal
// keys keep the caller's order.
void ConvertAndSort(CCodeAPairArray& pairs, bool singleByte)
{
    for (TCodeAPair& pair : pairs)
    {
        pair.gcgid[sizeof pair.gcgid - 1] = '\0';
        AsciiToEbc(pair.gcgid, static_cast<int>(sizeof(EbcdicName)));
    }
    std::ranges::stable_sort(pairs, singleByte ? CompareGcgid : CompareCodePoint);
}

void WriteBegin(FieldWriter& file, const EbcdicName& name)
{
    const std::time_t now = std::time(nullptr);
    std::tm localTime = {};
    localtime_s(&localTime, &now);

    ByteWriter out;
    out.Append(name);
    out.Append(BuildTimeStampTriplet(localTime));
    file.Write(FieldId::BeginCodePage, out.Data());
}

CodePageDescriptor DescriptorOf(const TCpgUtilItem& item, const CCodeAPairArray& pairs)
{
    return {
        .description = std::string(FixedText(item.description)),
        .codePointCount = static_cast<unsigned>(pairs.size()),
        .gcsgid = item.gcsgid,
        .cpgid = item.cpgid,
        .encoding = item.encoding,
    };
}

CodePageControl ControlOf(const TCpgUtilItem& item, const CCodeAPairArray& pairs)
{
    // Compares with the low byte of the space alone, so the result counts only for single-byte
    // pages, whose codes have no section.
    const bool lacksSpace = std::ranges::count(pairs, unsigned{item.spaceCode}, &TCodeAPair::code) == 0;
    // A single-byte page without its space gets both bits added to its default flags: 0x00 becomes
    // 0xC0, and bits already set stay.
    return {
        .defaultGcgid = ToEbcdicName(FixedText(item.defaultGcgid)),
        .defaultFlags = item.defaultFlags | (item.singleByte && lacksSpace ? kInvalidAndNotPrinted : 0),
        .groupLength = item.singleByte ? kSingleByteGroup : kDoubleByteGroup,
        .spaceSection = item.spaceSection,
        .spaceCode = item.spaceCode,
        .spaceFlags = item.spaceFlags | (item.singleByte ? 0 : kSpaceFlagDoubleByte),
    };
}

/// One field for a single-byte page, one for each section otherwise.
void WriteIndex(FieldWriter& file, const CCodeAPairArray& pairs, int groupLength)
{
    // The map yields the sections in ascending order and keeps the sorted order within each. The
    // codes 0x4040, 0x4141 and 0x4142 make two fields; an empty list makes none.
    std::map<int, std::vector<CodePageEntry>> fields;
    for (const TCodeAPair& pair : pairs)
    {
        // `SectionOf` would file 0x10000 under section 0, so a code too long for its group is
        // reported here.
        if (groupLength == kDoubleByteGroup && pair.code > kMaxDoubleByteCode)
            file.Fail(BString::FormatS(L"the code point 0x%X does not fit into two bytes", pair.code));

        CodePageEntry entry = {.code = pair.code};
        std::memcpy(entry.gcgid.data(), pair.gcgid, entry.gcgid.size());
        fields[groupLength == kSingleByteGroup ? 0 : SectionOf(pair.code)].push_back(entry);
    }
    for (const auto& [section, entries] : fields)
        WriteCodePageIndex(file, entries, groupLength);
}

// The control field has to precede the index, because `BCpgParser` splits the index by the group
// length found there. `Commit` comes last, so an exception from any earlier step skips it.
void WriteCodePage(const wchar_t* path, const TCpgUtilItem& item, CCodeAPairArray& pairs)
{
    FieldWriter file(path, L"Open codepage file '%s' failed");
    ConvertAndSort(pairs, item.singleByte);

    const EbcdicName name = ToEbcdicName(FixedText(item.name));
    const CodePageControl control = ControlOf(item, pairs);
    WriteBegin(file, name);
    Write(file, DescriptorOf(item, pairs));
    Write(file, control);
    WriteIndex(file, pairs, control.groupLength);
    file.Write(FieldId::EndCodePage, name);
    file.Commit();
}

} // namespace

void BCodepageUtil::Load(const wchar_t* file, TCpgUtilItem* item, std::vector<int>* sections, CCodePairArray* pairs)
{
    if (!FileExists(file))
        throw BString::FormatS(L"The codepage file '%s' does not exist.", file ? file : L"");

    BCpgParser page;
    // The parser skips bytes that form no field, so a file of another kind can parse without
    // error. Only the begin field shows that this is a code page.
    if (!page.Parse(file) || !page.HasBegin())
    {
        // The message is empty if, for example, the file parsed well but has no begin field.
        const wchar_t* reason = page.Message().IsEmpty() ? L"unsupported codepage format" : page.Message().cx_str();
        throw BString::FormatS(L"Load the codepage file '%s' failed: %s", file, reason);
    }

    if (item)
        *item = Describe(page);
    if (sections && !page.IsSingleByte())
        *sections = ListSections(page);
    if (pairs)
        *pairs = ListPairs(page);
}

bool BCodepageUtil::Save(const wchar_t* directory, const wchar_t* name, const wchar_t* extension,
                         const TCpgUtilItem& item, CCodeAPairArray& pairs)
{
    const BString folder = directory;
    if (!DirectoryExists(folder) && !BDirectory::Create(folder))
    {
        WarningBox(nullptr, L"Create the directory '%s' failed", folder.cx_str());
        return false;
    }

    BString path = folder;
    path += L'\\';
    path += name;
    path += extension;
    try
    {
        WriteCodePage(path, item, pairs);
        return true;
    }
    catch (const FontError& failure)
    {
        // The message is an argument and not the format, so a percent sign in it does no harm.
        WarningBox(nullptr, L"%s", failure.Message());
        return false;
    }
}

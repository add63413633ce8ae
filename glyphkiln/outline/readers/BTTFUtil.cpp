/*
 * Answers questions about a font file by two routes. Names, underline and the OpenType test come
 * from the sfnt tables read directly; character ranges, and family names when the tables yield
 * none, come from FreeType. Failures on the FreeType route are thrown as `BString`, which the name
 * query catches and turns into false, while the range query lets them through to its caller.
 */
#include "glyphkiln/outline/readers/BTTFUtil.h"

#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/readers/SfntFile.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ErrorText.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_IDS_H

namespace
{

constexpr std::uint64_t kNameHeaderSize = 6;
constexpr std::uint64_t kNameRecordSize = 12;
// An even limit, so that cutting a long UTF-16 name does not split a two-byte unit.
constexpr std::uint16_t kMaxNameBytes = 1022;
constexpr std::uint64_t kPostUnderlineOffset = 8;

constexpr std::uint16_t kCjkLanguages[] = {
    TT_MS_LANGID_CHINESE_HONG_KONG, TT_MS_LANGID_CHINESE_MACAO,  TT_MS_LANGID_CHINESE_PRC,
    TT_MS_LANGID_CHINESE_SINGAPORE, TT_MS_LANGID_CHINESE_TAIWAN, TT_MS_LANGID_JAPANESE_JAPAN,
    TT_MS_LANGID_KOREAN_KOREA,
};

struct NameRecord
{
    std::uint16_t platform;
    std::uint16_t encoding;
    std::uint16_t language;
    std::uint16_t nameId;
    std::uint16_t length;
    std::uint16_t offset;

    bool IsUnicode() const
    {
        return (platform == TT_PLATFORM_MICROSOFT && encoding == TT_MS_ID_UNICODE_CS) ||
               (platform == TT_PLATFORM_APPLE_UNICODE && encoding == TT_APPLE_ID_UNICODE_2_0);
    }

    bool IsCjk() const { return std::ranges::count(kCjkLanguages, language) > 0; }
};

BString FromAnsiBytes(ByteSpan bytes)
{
    return BString(std::string(AsText(bytes)).c_str());
}

BString FromUtf16BE(ByteSpan bytes)
{
    std::wstring text;
    // Each unit becomes one `wchar_t`; an odd last byte is left out.
    for (ByteReader in(bytes); in.Remaining() >= 2;)
        text += static_cast<wchar_t>(in.U16());
    return BString(text.c_str());
}

void ReadFullNames(SfntFile& file, std::uint64_t tableOffset, TFontNameInfo& info)
{
    const Bytes headerBytes = file.Read(tableOffset, kNameHeaderSize);
    ByteReader header(headerBytes);
    header.Skip(2); // format
    const std::uint16_t count = header.U16();
    // Strings are addressed in two steps: with the table at 1000, a storage offset of 78 and a
    // record offset of 20, the text starts at 1098.
    const std::uint64_t storage = tableOffset + header.U16();

    const Bytes records = file.Read(tableOffset + kNameHeaderSize, count * kNameRecordSize);
    // Stops at the last whole record, whatever the count in the header promises.
    for (ByteReader in(records); in.Remaining() >= kNameRecordSize;)
    {
        // The braces matter: they guarantee that the reads run from left to right, in the order of
        // the fields.
        const NameRecord record{in.U16(), in.U16(), in.U16(), in.U16(), in.U16(), in.U16()};
        BString& name = record.IsUnicode() ? info.cjkFullName : info.fullName;
        // The first usable record of each sort wins. A Unicode record counts only in one of the
        // CJK languages, so an English one fills neither name.
        if (record.nameId != TT_NAME_ID_FULL_NAME || !name.IsEmpty() || (record.IsUnicode() && !record.IsCjk()))
            continue;

        const std::uint16_t length = std::min(record.length, kMaxNameBytes);
        const Bytes text = file.Read(storage + record.offset, length);
        // A text cut off by the end of the file is not used, and the name stays empty for a later
        // record to fill.
        if (text.size() == length)
            name = record.IsUnicode() ? FromUtf16BE(text) : FromAnsiBytes(text);
    }
}

void ReadUnderline(SfntFile& file, std::uint64_t tableOffset, TFontNameInfo& info)
{
    const Bytes fields = file.Read(tableOffset + kPostUnderlineOffset, 2 + 2);
    ByteReader in(fields);
    info.underlinePosition = in.S16();
    info.underlineThickness = in.S16();
}

UniqueFace TryOpenFace(const wchar_t* path, int index)
{
    // The reason for a failure is dropped; callers test the pointer instead.
    BString ignored;
    return UniqueFace(OpenFontFace(path, index, ignored));
}

UniqueFace OpenFaceOrThrow(const wchar_t* path, int index)
{
    UniqueFace face = TryOpenFace(path, index);
    if (!face)
        throw BString(L"Unsupported font format");
    return face;
}

// Joins neighbouring codes into runs. For the codes 32, 33, 34 and 65, the step from 34 to 65 is
// more than 1, so 32 to 34 is appended and a new run starts at 65, which is appended after the
// loop.
void AppendCodeRuns(FT_Face face, std::vector<TFontCharRange>& ranges)
{
    FT_UInt glyph = 0;
    const auto first = static_cast<std::uint32_t>(FT_Get_First_Char(face, &glyph));
    TFontCharRange run{first, first};
    while (glyph != 0)
    {
        // FreeType sets the glyph to 0 when there are no more codes; the returned code alone does
        // not tell the end.
        const auto code = static_cast<std::uint32_t>(FT_Get_Next_Char(face, run.last, &glyph));
        // The codes of a damaged charmap can wrap round.
        if (glyph == 0 || code <= run.last)
            break;
        if (code - run.last > 1)
        {
            ranges.push_back(run);
            run.first = code;
        }
        run.last = code;
    }
    // The last run is still open when the loop ends. An empty charmap leaves it at 0 and appends
    // nothing.
    if (run.last != 0)
        ranges.push_back(run);
}

} // namespace

bool BTTFUtil::_ReadSfntNames(SfntFile& file, std::uint32_t faceOffset, TFontNameInfo& info)
{
    const std::optional<SfntDirectory> directory = file.ReadDirectory(faceOffset);
    if (!directory)
        return false;
    if (const auto* names = directory->Find("name"); names && names->length > 0)
        ReadFullNames(file, names->offset, info);
    if (const auto* post = directory->Find("post"); post && post->length > 0)
        ReadUnderline(file, post->offset, info);
    // Decides whether the record is kept: a face with only a CJK name or underline values is
    // dropped by the caller.
    return !info.fullName.IsEmpty();
}

bool BTTFUtil::GetFontNames(const wchar_t* path, std::vector<TFontNameInfo>& out)
{
    SfntFile file(path);
    if (!file.IsOpen())
        return false;
    for (const std::uint32_t offset : file.FaceOffsets())
        if (TFontNameInfo info; _ReadSfntNames(file, offset, info))
            out.push_back(info);
    // Records that were in `out` before the call count too, and also prevent the fallback.
    if (!out.empty())
        return true;

    BStrArray families;
    try
    {
        GuessFontNames(path, families);
    }
    catch (const BString&)
    {
        return false;
    }
    // One family name serves as both names here, and the underline values stay 0.
    for (const BString& family : families)
        if (!family.IsEmpty())
            out.push_back({family, family});
    return !out.empty();
}

void BTTFUtil::GuessFontNames(const wchar_t* path, BStrArray& names)
{
    UniqueFace face = OpenFaceOrThrow(path, 0);
    wchar_t error[kErrorTextCapacity];
    // A failure without a message falls through to the next test, which throws a text of its own.
    if (!face->charmap && SelectUnicodeCharmap(face.get(), error) != 0 && error[0] != 0)
        throw BString(error);
    if (!face->charmap)
        throw BString(L"Unsupported font map encoding");

    names.Add(BString(face->family_name));
    // Read before the loop, which releases the face that holds it.
    const FT_Long faceCount = face->num_faces;
    for (int index = 1; index < faceCount; ++index)
    {
        // Releases the old face before opening the next, so that two are never held at once. A
        // later face that does not open is skipped; only the first is required.
        face.reset();
        face = TryOpenFace(path, index);
        if (face)
            names.Add(BString(face->family_name));
    }
}

bool BTTFUtil::IsOpenType(const wchar_t* path)
{
    const std::optional<SfntDirectory> directory = SfntFile(path).ReadDirectory(0);
    return directory && (directory->hasPostScriptOutlines || directory->Find("DSIG"));
}

void BTTFUtil::GetUnicodeRanges(const wchar_t* path, int faceIndex, std::vector<TFontCharRange>& ranges,
                                unsigned& flags)
{
    // Set before anything can throw. `ranges` is not cleared, as the runs are appended.
    flags = 0;
    const UniqueFace face = OpenFaceOrThrow(path, faceIndex);
    // A charmap that the face already has is used as it is, and the flag stays clear.
    if (!face->charmap)
    {
        wchar_t error[kErrorTextCapacity];
        if (SelectUnicodeCharmap(face.get(), error) != 0)
            throw BString(error);
        if (face->charmap->encoding_id == TT_MS_ID_SYMBOL_CS)
            flags |= kSymbolFont;
    }
    AppendCodeRuns(face.get(), ranges);
}

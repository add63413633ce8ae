// The AFP outline character set that carries a CID-keyed font.

#include "corelane/files/FileFunctions.h"
#include "glyphkiln/afp/fields/OutlineFields.h"
#include "glyphkiln/outline/readers/FileCheckSum.h"
#include "glyphkiln/postscript/cid/BCIDCreator.h"
#include "glyphkiln/support/FileBytes.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/SaveCommit.h"

#include <climits>
#include <utility>

/// One object of the pattern data.
struct BCIDCreator::EmbeddedFile
{
    // The checksum and the size are taken from `file` before it is moved into `content`.
    EmbeddedFile(std::string_view name, const FontObjectDescriptor& descriptor, Bytes file)
        : header{std::string(name), descriptor, GetCheckSum(file), file.size()}, content(std::move(file))
    {
    }

    // Must stay declared before `content`: members are initialised in this order, and the header
    // has to be made while `file` still holds its bytes.
    FontObjectHeader header;
    Bytes content;
};

namespace
{
constexpr std::size_t kMaxPatternFieldData = 11992;
constexpr int kCMapLinkage = 1;

// These marks continue from the 89 percent at which WriteCIDFont ends.
constexpr double kObjectsReadyPercent = 92;
constexpr double kIndexesDonePercent = 95;
constexpr double kObjectsDonePercent = 97;

Bytes ReadCIDFont(const wchar_t* path)
{
    // A file without any bytes is refused here, before reading, with a message of its own.
    if (BxGetFileSize(path) <= 0)
        throw FontError::Format(L"Invalid CID font file '%s'.", path);
    std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes)
        throw FontError::Format(L"Open CIDFont file '%s' failed", path);
    return std::move(*bytes);
}

/// A set that lacked the object would print wrongly, so one that cannot be carried fails the save.
Bytes ReadObject(const TempFile& file, std::string_view name, const wchar_t* kind)
{
    if (name.empty())
        throw FontError::Format(L"A %s of the character set has no name.", kind);
    std::optional<Bytes> bytes = ReadFileBytes(file.Path());
    if (!bytes)
        throw FontError::Format(L"Could not read the temporary file of the %s '%S'", kind, std::string(name).c_str());
    return std::move(*bytes);
}

// A value of zero or less counts as not given. With `value1` 0 and a greatest ascender of 880, the
// descriptor holds 880.
FontObjectDescriptor DescribeCIDFont(const UprightMetrics& font, int value1, int value2)
{
    return {.type = FontObjectType::CidFont,
            .value1 = value1 > 0 ? value1 : font.maxAscender,
            .value2 = value2 > 0 ? value2 : kRelativeUnitsPerEm};
}

FontObjectDescriptor DescribeCMap(const TCIDCMap& cmap)
{
    // A CMap that is not primary is written with the auxiliary precedence, whatever number it was
    // loaded with.
    return {.type = FontObjectType::CMap,
            .precedence = cmap.IsPrimary() ? 0 : TCIDCMap::kAuxiliary,
            .linkage = kCMapLinkage,
            .writingDirection = cmap.descriptorKind,
            .value1 = cmap.descriptorValue1,
            .value2 = cmap.descriptorValue2};
}

// Leaves `outlineDataCount` to WriteCharacterSet, which adds the length of each object.
FontControl DescribeData(int fontUseFlags, const FontNameMap& names, const TOutlineFocaInfo* loaded)
{
    FontControl control = OutlineFontControl(kTechnologyCidKeyed);
    control.fontUseFlags = fontUseFlags;
    control.fnnDataCount = DataCount(names);
    if (loaded)
    {
        // The flags of the creator and of the loaded set are joined: 0x08 and 0x40 give 0x48. The
        // box sizes below are simply taken over.
        control.fontUseFlags |= loaded->fontUseFlags;
        control.maxBoxWidth = loaded->maxBoxWidth;
        control.maxBoxHeight = loaded->maxBoxHeight;
    }
    return control;
}

// Orientations 0 and 2 are derived from the glyph and the font's extremes. For 1 and 3 the loaded
// metrics win, provided that the character has some and the loaded set has that orientation;
// otherwise the derived ones are adapted.
TCharMetrics GetCharMetrics(const TCharSetEntry& entry, const UprightMetrics& font, int orientation,
                            const TOutlineFocaInfo* loaded)
{
    TCharMetrics metrics = GetIndexMetrics(*entry.glyph, font, orientation);
    if (orientation % 2 == 0)
        return metrics;

    if (entry.charMetrics && loaded && HasOrientation(*loaded, orientation))
    {
        metrics = entry.charMetrics->metrics[orientation];
        // The name map written with this set is made new in WriteCharacterSet, not taken from the
        // loaded set, so the loaded index into it is not kept.
        metrics.fnmIndex = 0;
    }
    else
    {
        // Turned by 90 degrees, this kind of font is read from the top of each character downwards.
        std::swap(metrics.aSpace, metrics.cSpace);
    }
    return metrics;
}

// Writes one index for each orientation, with the characters in the order of `entries`, which
// WriteCharacterSet has sorted by then.
void WriteIndexes(FieldWriter& file, const CharSetEntries& entries, const UprightMetrics& font,
                  const TOutlineFocaInfo* loaded)
{
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
    {
        std::vector<FontIndexEntry> index;
        for (const TCharSetEntry& entry : entries)
            index.push_back({entry.gcgidEbcdic, GetCharMetrics(entry, font, orientation, loaded)});
        WriteOutlineFontIndex(file, index);
    }
}
} // namespace

bool BCIDCreator::WriteCharacterSet(const wchar_t* cidFontFile, const wchar_t* charSetFile, const wchar_t* typeface,
                                    int cmapCount, int type1Count, CharSetEntries& entries,
                                    const TOutlineFocaInfo* loaded, const char* objectName, int descriptorValue1,
                                    int descriptorValue2)
{
    try
    {
        SortCharSetEntries(entries);
        FieldWriter file(charSetFile, kCreateCharSetFailure);
        // These extremes feed the CIDFont descriptor, the orientation fields and the character
        // metrics, so they are measured once and passed on.
        const UprightMetrics font = AddTraits(GetFontBBox());

        std::vector<EmbeddedFile> objects;
        // The CIDFont must be the first object, because ExportFiles is given the front one below.
        // The fallback name is filled in during WriteCIDFont, hence the need to run that first.
        objects.emplace_back(objectName && *objectName ? objectName : fontInfo.fontName,
                             DescribeCIDFont(font, descriptorValue1, descriptorValue2), ReadCIDFont(cidFontFile));
        _EmbedCMaps(cmapCount, objects);
        _EmbedType1Objects(type1Count, objects);
        _ReportProgress(kObjectsReadyPercent);

        const FontNameMap names{kNameFormatCids, {}};
        FontControl control = DescribeData(fncFlags, names, loaded);
        // The control field comes before the objects in the file, so every object must be in
        // memory and counted before it is written.
        for (const EmbeddedFile& object : objects)
            control.outlineDataCount += ObjectLength(object.header);

        // The same name has to open and close the font.
        const EbcdicName name = ResourceName(charSetFile);
        file.Write(FieldId::BeginFont, name);
        Write(file, DescribeOutlineFont(typeface, loaded, GetWeightClass(), GetWidthClass(), IsItalic()));
        Write(file, control);
        WriteOrientationFields(file, _DescribeOrientations(font, loaded));
        WriteIndexes(file, entries, font, loaded);
        _ReportProgress(kIndexesDonePercent);
        Write(file, names);
        for (const EmbeddedFile& object : objects)
            WriteFontObject(file, object.header, object.content, kMaxPatternFieldData);
        file.Write(FieldId::EndFont, name);
        // The character set is finished before the save is put together, so a failure while
        // writing it ends in the handler below and nothing is committed.
        file.Finish();
        _ReportProgress(kObjectsDonePercent);

        SaveCommit save;
        // Runs before Commit, so a FontError thrown by a subclass here still stops the whole save.
        ExportFiles(objects.front().content, save);
        file.AddTo(save);
        save.Commit();
        return true;
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return false;
    }
}

// An index for which WriteCMap returns nothing is skipped, so fewer objects than `count` may be
// added. A CMap that is returned must have a name, or ReadObject throws.
void BCIDCreator::_EmbedCMaps(int count, std::vector<EmbeddedFile>& files)
{
    for (int i = 0; i < count; ++i)
    {
        TCIDCMap cmap;
        if (const std::optional<TempFile> file = WriteCMap(i, cmap))
        {
            const std::string_view name = cmap.objectName.View();
            // The contents are read into memory while `file` is still alive; the temporary file
            // goes out of scope with this block. The name is copied into the header, so the view
            // into `cmap` need not last either.
            files.emplace_back(name, DescribeCMap(cmap), ReadObject(*file, name, L"cmap"));
        }
    }
}

// Works as _EmbedCMaps does, but the descriptor holds nothing beyond the object's type.
void BCIDCreator::_EmbedType1Objects(int count, std::vector<EmbeddedFile>& files)
{
    for (int i = 0; i < count; ++i)
    {
        std::string name;
        if (const std::optional<TempFile> file = WriteType1Object(i, name))
        {
            files.emplace_back(name, FontObjectDescriptor{FontObjectType::Type1Component},
                               ReadObject(*file, name, L"Type 1 font"));
        }
    }
}

// `font` is taken by value because the ascender may be changed for the derivation, which must not
// affect the caller's metrics.
CFocaOrientations BCIDCreator::_DescribeOrientations(UprightMetrics font, const TOutlineFocaInfo* loaded)
{
    // Without any characters, the ascender keeps the same starting value as the descender.
    const int maxBaselineOffset = font.maxAscender;
    // SHRT_MIN in the descender shows that no character was measured. The ascender is set to match
    // before the orientations are derived, and its former value goes into the upright baseline
    // offset afterwards.
    if (font.maxDescender == SHRT_MIN)
        font.maxAscender = SHRT_MIN;

    CFocaOrientations orientations = DeriveOrientations(font);
    orientations[0]->maxBaselineOffset = maxBaselineOffset;
    for (int i = 0; i < kOrientationCount; ++i)
        orientations[i]->nominalCharIncrement = GetDefaultWidth(i);
    // Comes last, so that the derived values above do not overwrite what is kept from the loaded
    // set.
    if (loaded)
        KeepLoadedOrientations(orientations, *loaded);
    return orientations;
}

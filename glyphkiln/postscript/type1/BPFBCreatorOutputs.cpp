// The files that a Type 1 conversion leaves with the host: the outline character set, and the font with its metrics.

#include "corelane/files/BPath.h"
#include "corelane/files/FileFunctions.h"
#include "glyphkiln/afp/fields/OutlineFields.h"
#include "glyphkiln/outline/readers/FileCheckSum.h"
#include "glyphkiln/postscript/type1/BPFBCreator.h"
#include "glyphkiln/support/FileBytes.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"
#include "glyphkiln/support/SaveCommit.h"

namespace
{
constexpr std::size_t kMaxPatternFieldData = 8000;

// A missing file and one that cannot be read give different messages. The message also allows for
// a null path.
Bytes ReadFontFile(const wchar_t* path)
{
    if (!FileExists(path))
        throw FontError::Format(L"Could not find PFB file '%s'", path ? path : L"");
    std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes)
        throw FontError::Format(L"Open PFB file '%s' failed", path);
    return std::move(*bytes);
}

// The pairs follow the order of `entries`, so sorting must come first. A glyph without a
// PostScript name is mapped to ".notdef".
FontNameMap MapNames(const CharSetEntries& entries)
{
    FontNameMap map;
    for (const TCharSetEntry& entry : entries)
        map.entries.push_back({entry.gcgidEbcdic, entry.glyph->psName.empty() ? ".notdef" : entry.glyph->psName});
    return map;
}

// The lengths and the count are taken from the same `object` and `names` that are written later.
// Changing either in between would make the control field disagree with the data.
FontControl DescribeData(const FontObjectHeader& object, const FontNameMap& names, int fontUseFlags)
{
    FontControl control = OutlineFontControl(kTechnologyType1);
    control.fontUseFlags = fontUseFlags;
    control.outlineDataCount = ObjectLength(object);
    control.fnnDataCount = DataCount(names);
    control.fnnMapCount = static_cast<int>(names.entries.size());
    return control;
}

void WriteIndexes(FieldWriter& file, const CharSetEntries& entries, const UprightMetrics& font)
{
    // Each orientation gets a full index of its own, with the characters in the same order: three
    // entries give three records in each index.
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
    {
        std::vector<FontIndexEntry> index;
        for (const TCharSetEntry& entry : entries)
            index.push_back({entry.gcgidEbcdic, GetIndexMetrics(*entry.glyph, font, orientation)});
        WriteOutlineFontIndex(file, index);
    }
}

// "out/font.pfb" with ".afm" gives "out/font.afm".
BString GetSiblingPath(const wchar_t* path, const wchar_t* extension)
{
    return BPath::Combine(BPath::GetDirectory(path), BPath::GetFileNameWithoutExt(path) + BString(extension));
}

/// Copies of a font and its metrics files that are complete on the disk, but do not have their names yet.
class Type1Copies
{
public:
    // All three copies are written and finished during construction, so a failure to write throws
    // before anything has been added to a save.
    Type1Copies(const wchar_t* type1File, ByteSpan font, ByteSpan afm, ByteSpan pfm)
        : m_font(type1File), m_afm(GetSiblingPath(type1File, L".afm")), m_pfm(GetSiblingPath(type1File, L".pfm"))
    {
        Fill(m_font, font);
        Fill(m_afm, afm);
        Fill(m_pfm, pfm);
    }

    void AddTo(SaveCommit& save)
    {
        save.Add(m_afm);
        save.Add(m_pfm);
        save.Add(m_font);
    }

private:
    static void Fill(OutputFile& copy, ByteSpan content)
    {
        copy.Write(content);
        // Finishing at once brings out a late write error here, while the earlier files are still
        // in place.
        copy.Finish();
    }

    OutputFile m_font;
    OutputFile m_afm;
    OutputFile m_pfm;
};
} // namespace

void BPFBCreator::_WriteCharacterSet(FieldWriter& file, ByteSpan program, const OutputRequest& request,
                                     const TOutlineFocaInfo* loaded, CharSetEntries& entries)
{
    // The name map and the indexes are both built from this order.
    SortCharSetEntries(entries);
    const FontNameMap names = MapNames(entries);
    // The checksum and the size come from the bytes that are embedded, which need not be those of
    // the converted font.
    const FontObjectHeader object{std::string(BString::ToAnsiS(request.objectText).View()), std::nullopt,
                                  GetCheckSum(program), program.size()};
    // The extremes cover the whole glyph list, including glyphs that no entry refers to.
    const UprightMetrics font = AddTraits(MeasureExtremes(core.glyphList));
    CFocaOrientations orientations = DeriveOrientations(font);
    // When a set is saved again, its loaded orientations are merged into those derived from the
    // glyphs, so this must come before the fields are written.
    if (loaded)
        KeepLoadedOrientations(orientations, *loaded);

    // The same name opens and closes the font.
    const EbcdicName name = ResourceName(request.charSetFile);
    file.Write(FieldId::BeginFont, name);
    Write(file, DescribeOutlineFont(request.typeface, loaded, GetWeightClass(), GetWidthClass(), IsItalic()));
    // Flags are only added: 0x01 from the creator and 0x80 from the loaded set give 0x81.
    Write(file, DescribeData(object, names, fncFlags | (loaded ? loaded->fontUseFlags : 0)));
    WriteOrientationFields(file, orientations);
    WriteIndexes(file, entries, font);
    Write(file, names);
    WriteFontObject(file, object, program, kMaxPatternFieldData);
    file.Write(FieldId::EndFont, name);

    // A full disk must show before a backup is overwritten.
    file.Finish();
}

bool BPFBCreator::CreateCharacterSet(const wchar_t* fontFile, const wchar_t* charSetFile, const wchar_t* typeface,
                                     const TOutlineFocaInfo* loaded, const wchar_t* objectText, CharSetEntries& entries)
{
    try
    {
        // The font is read before the output is opened, so a missing font ends the work before
        // there is a new file.
        const Bytes program = ReadFontFile(fontFile);
        FieldWriter file(charSetFile, kCreateCharSetFailure);
        _WriteCharacterSet(file, program, {nullptr, charSetFile, typeface, objectText}, loaded, entries);
        // The new set is complete at this point. Its backup joins the save ahead of the file that
        // takes over the name.
        FileBackup backup(charSetFile);
        SaveCommit save;
        backup.AddTo(save);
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

bool BPFBCreator::WriteOutputs(const OutputRequest& request, CharSetEntries& entries)
{
    const bool withMetrics = request.type1File && *request.type1File;
    std::optional<Type1Files> files = Convert(withMetrics);
    // `Convert` counts a missing PFM file as a success, but here it is a failure, because the
    // metrics files are delivered together with the font.
    if (!files || (withMetrics && !files->pfm))
        return false;

    try
    {
        // The conversion runs even when another font is embedded, because its glyph list and
        // metrics files are still needed.
        const Bytes font = request.embeddedFile ? ReadFontFile(request.embeddedFile) : std::move(files->fontBytes);
        if (request.embeddedFile)
        {
            // The embedded font was not written by this conversion and so does not have its
            // PostScript names. The source names are put back before `_WriteCharacterSet` maps the
            // characters to them.
            for (TGlyph& glyph : core.glyphList)
                glyph.psName = glyph.name;
        }
        FieldWriter charSet(request.charSetFile, kCreateCharSetFailure);
        _WriteCharacterSet(charSet, font, request, nullptr, entries);

        std::optional<Type1Copies> copies;
        // If the Type 1 file is the embedded font itself, it is not written over, and no metrics
        // files are placed beside it. The AFM and PFM files are both present here, since
        // `withMetrics` was set and the check above has passed.
        if (withMetrics && BString(request.type1File).CompareNoCase(request.embeddedFile) != 0)
            copies.emplace(request.type1File, font, ReadFontFile(files->afm->Path()), ReadFontFile(files->pfm->Path()));

        FileBackup charSetBackup(request.charSetFile);
        // Declared outside the condition, like `copies`, so that both last until the commit.
        std::optional<FileBackup> fontBackup;
        if (copies)
            fontBackup.emplace(request.type1File);
        // One save holds the character set, the font, its metrics and the backups. Everything that
        // can fail while writing the new content has happened by now, so an error up to here
        // leaves the earlier files under their names.
        SaveCommit save;
        charSetBackup.AddTo(save);
        if (fontBackup)
            fontBackup->AddTo(save);
        charSet.AddTo(save);
        if (copies)
            copies->AddTo(save);
        save.Commit();
        return true;
    }
    catch (const FontError& failure)
    {
        error = failure.Message();
        return false;
    }
}

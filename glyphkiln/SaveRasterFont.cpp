/*
 * Turns the arguments of the raster saves into calls on a writer: first the point sizes with their
 * files, then the characters, then the save itself. Both bitmap saves share `Feed`; one takes
 * plain arguments, the other a parameter record with optional members and progress reports. A
 * coded font can also be written alone, without that path.
 */
#include "glyphkiln/SaveRasterFont.h"

#include "corelane/strings/BStrArray.h"
#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/raster/BDBBitmapFontWriter.h"
#include "glyphkiln/afp/raster/BSBBitmapFontWriter.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"

#include <stdexcept>

namespace
{

/// The file of a point size. A host may show the text of what it catches, and knows these words.
const wchar_t* FileOfSize(const BStrArray& files, int size)
{
    // With three sizes and two files, the index 2 throws here, while the writer is still being fed
    // and its `Save` has not been called.
    if (size >= files.GetCount())
        throw std::out_of_range("invalid vector<T> subscript");
    return files.GetAt(size);
}

// Files belong to sizes by position, hence the loop by index. Files beyond the last size are
// ignored.
template <class Writer>
void Feed(Writer& writer, const std::vector<double>& pointSizes, const BStrArray& codedFontFiles,
          const BStrArray& charSetFiles, const CGCGIDAPairArray& characters)
{
    for (int i = 0; i < static_cast<int>(pointSizes.size()); ++i)
        writer.AddSize(pointSizes[i], FileOfSize(codedFontFiles, i), FileOfSize(charSetFiles, i));
    for (const TGCGIDAPair* character : characters)
        writer.AddChar(FixedText(character->gcgid), character->code, character->unicode);
}

/// What a member of the parameter record points to; a null one stands for the default.
template <class T>
T OrDefault(const T* value)
{
    return value ? *value : T();
}

} // namespace

bool SaveSBBitmapFont(const wchar_t* fontFile, int faceIndex, unsigned long flags, const TCpgUtilItem& codePage,
                      const wchar_t* typeface, int resolution, bool relativeMetrics, bool italic, bool designFlag40,
                      int weightClass, int widthClass, unsigned char fontUseFlags,
                      const std::vector<double>& pointSizes, const BStrArray& codedFontFiles,
                      const BStrArray& charSetFiles, CGCGIDAPairArray& characters, char* error)
{
    CopyErrorText(error, L"");
    BSBBitmapFontWriter writer(codePage, {fontFile, faceIndex, flags, typeface, resolution, relativeMetrics, italic,
                                          designFlag40, weightClass, widthClass, fontUseFlags});
    Feed(writer, pointSizes, codedFontFiles, charSetFiles, characters);
    return writer.Save(error);
}

bool SaveDBBitmapFont(TSaveDbBitmapParam& param, char* error)
{
    CopyErrorText(error, L"");
    const ProgressReporter progress(param.progress);
    progress.SetState(kSaveRunning);

    BDBBitmapFontWriter writer(param.progress, OrDefault(param.codePage),
                               {param.fontFile, param.faceIndex, param.flags, param.typeface, param.resolution,
                                param.relativeMetrics, param.italic, param.designFlag40, param.weightClass,
                                param.widthClass, param.fontUseFlags});
    // `OrDefault` returns by value, so these lists are temporaries that end with this statement; a
    // writer must not keep pointers into them. A null size list gives an empty one, and the loop
    // over sizes does nothing.
    Feed(writer, OrDefault(param.pointSizes), OrDefault(param.codedFontFiles), OrDefault(param.charSetFiles),
         OrDefault(param.characters));

    // Reported after feeding, so a file list that is too short throws before the started state is
    // reached.
    progress.SetState(kSaveStarted);
    progress.SetPercent(1);
    return writer.Save(error);
}

void SaveCodedFont(const wchar_t* codedFontFile, const std::vector<TSectionIndex*>& entries)
{
    // The writer takes records and the host passes pointers. Each is dereferenced, so none may be
    // null.
    std::vector<TSectionIndex> copies;
    for (const TSectionIndex* entry : entries)
        copies.push_back(*entry);

    try
    {
        BDBBitmapFontWriter::WriteCodedFontFile(codedFontFile, copies);
    }
    catch (const FontError& failure)
    {
        // The text is an argument and not the format, so a percent sign in it is shown as it is.
        WarningBox(nullptr, L"%s", failure.Message());
    }
}

// The entrances by which a host saves a CID-keyed drawing: as a CIDFont file, or inside its character set.

#include "glyphkiln/afp/outline/BOutlineChsLoader.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/postscript/cid/BDrawing2CIDCreator.h"
#include "glyphkiln/postscript/core/FontFileSave.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"

bool BCIDDrawing::Save(const wchar_t* path, wchar_t* error)
{
    static constexpr const wchar_t* kOpenFailure = L"Open font file '%s' failed.";
    // An unmodified drawing with loaded font data is saved from those bytes, without being built
    // anew.
    if (!_FontData().empty() && !IsModified())
        return SaveFontFile(_FontData(), path, kOpenFailure, error);

    BDrawing2CIDCreator creator(this);
    const std::optional<TempFile> file = creator.SaveCIDFont();
    // Both a failed build and a temporary file that cannot be read end up below; `file` tells the
    // two apart and still supplies the path for the message.
    if (const std::optional<Bytes> font = file ? ReadFileBytes(file->Path()) : std::nullopt)
        return SaveFontFile(*font, path, kOpenFailure, error);

    CopyErrorText(error, file ? BString::FormatS(L"Open CIDFont file '%s' failed", file->Path()) : creator.error);
    return false;
}

bool BOutlineChsLoader::SaveCIDFoca(BCIDDrawing* drawing, const wchar_t* file, wchar_t* error)
{
    // Comes first because everything below reads from the loaded character set.
    if (!IsLoaded())
    {
        CopyErrorText(error, kCharSetNotLoaded);
        return false;
    }

    int length, checksum, descriptorByte, value1, value2;
    const char* objectName;
    // The call fills all six values, but only the object name and the last two go on to the
    // creator.
    GetCIDInfo(length, checksum, &objectName, descriptorByte, value1, value2);

    BDrawing2CIDCreator creator(drawing);
    if (creator.SaveCharacterSet(file, objectName, *_Reader(), value1, value2))
        return true;
    CopyErrorText(error, creator.error);
    return false;
}

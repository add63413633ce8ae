// The entrances by which a host saves a Type 1 drawing: as a font file, or inside its character set.

#include "corelane/files/BPath.h"
#include "glyphkiln/afp/outline/BOutlineChsLoader.h"
#include "glyphkiln/afp/outline/BOutlineChsParser.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/postscript/core/FontFileSave.h"
#include "glyphkiln/postscript/type1/BDrawing2PFBCreator.h"
#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"

#include <algorithm>

namespace
{
constexpr const wchar_t* kOpenFailure = L"Open font file '%s' failed";

// Ignores case, so ".pfa" and ".PFA" both select the text form; any other extension means PFB.
bool WantsPfa(const wchar_t* path)
{
    return BPath::GetFileExtent(path).CompareNoCase(L".PFA") == 0;
}

// Exports to a temporary file, reads that back and saves the bytes at `path`. Without a file the
// reason is in the creator; with a file that cannot be read, the message names the temporary path.
bool ConvertAndWrite(BPFBDrawing& drawing, const Type1Encoding& encoding, const wchar_t* path, wchar_t* error)
{
    BDrawing2PFBCreator creator(&drawing);
    const std::optional<TempFile> file = creator.ExportGlyphs(encoding, WantsPfa(path));
    const std::optional<Bytes> font = file ? ReadFileBytes(file->Path()) : std::nullopt;
    if (font)
        return SaveFontFile(*font, path, kOpenFailure, error);

    CopyErrorText(error, file ? BString::FormatS(L"Open PFB file '%s' failed", file->Path()) : creator.error);
    return false;
}
} // namespace

bool BPFBDrawing::Save(const wchar_t* path, wchar_t* error)
{
    // An empty path fails without touching `error`.
    if (!path || !*path)
        return false;
    // The loaded bytes are reused only if nothing was modified and their form fits the extension;
    // PFA data saved as "a.pfb" goes through the conversion.
    if (!_FontData().empty() && !IsModified() && WantsPfa(path) == IsPFA())
        return SaveFontFile(_FontData(), path, kOpenFailure, error);
    return ConvertAndWrite(*this, m_header.encoding, path, error);
}

bool BPFBDrawing::ExportPFB(const std::vector<int>& codes, const std::vector<std::string>& glyphNames,
                            const wchar_t* path, wchar_t* error)
{
    if (codes.empty())
        return Save(path, error);

    Type1Encoding encoding;
    // Surplus codes or names are ignored, and the last name given for a code wins. Without any
    // pair the drawing's own encoding is used.
    for (std::size_t i = 0; i < std::min(codes.size(), glyphNames.size()); ++i)
        encoding[codes[i]] = glyphNames[i];
    return path && *path && ConvertAndWrite(*this, encoding.empty() ? m_header.encoding : encoding, path, error);
}

bool BOutlineChsLoader::SavePFBFoca(BPFBDrawing* drawing, const wchar_t* file, wchar_t* error)
{
    if (!IsLoaded())
    {
        CopyErrorText(error, kCharSetNotLoaded);
        return false;
    }

    std::map<std::string, std::string> names;
    // A character without a name is still entered, as ".notdef".
    for (const auto& [gcgid, character] : _Reader()->Index())
        names[gcgid] = character.record->name ? character.record->name : ".notdef";

    BDrawing2PFBCreator creator(drawing);
    // Only a character set that carries a PFB has a font name to pass on; otherwise it is null.
    const char* objectName = IsPFB() ? _Reader()->Font().name.GetString() : nullptr;
    if (creator.SaveCharacterSet(&GetFocaInfo(), file, objectName, names))
        return true;
    CopyErrorText(error, creator.error);
    return false;
}

#include "glyphkiln/outline/engine/FontFace.h"

#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FileBytes.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <span>

namespace
{

/// A font file in memory. FreeType reads such a stream in place, many times faster than one that seeks.
struct MemoryStream
{
    Bytes bytes;
    FT_StreamRec stream = {};
};

/// The stream deletes itself when it is closed.
FT_Stream NewMemoryStream(Bytes bytes)
{
    auto* owner = new MemoryStream{std::move(bytes)};
    owner->stream.base = owner->bytes.data();
    owner->stream.size = static_cast<unsigned long>(owner->bytes.size());
    owner->stream.descriptor.pointer = owner;
    owner->stream.close = [](FT_Stream stream) { delete static_cast<MemoryStream*>(stream->descriptor.pointer); };
    return &owner->stream;
}

FT_Error OpenFace(const wchar_t* path, int faceIndex, FT_Face& face)
{
    std::optional<Bytes> bytes = ReadFileBytes(path);
    if (!bytes)
        return FT_Err_Cannot_Open_Resource;
    if (bytes->empty())
        return FT_Err_Cannot_Open_Stream;
    if (!EngineHandle())
        return FT_Err_Invalid_Library_Handle;

    // FreeType closes the stream with the face, or at once when there is to be no face.
    FT_Open_Args arguments = {};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = NewMemoryStream(std::move(*bytes));
    return FT_Open_Face(EngineHandle(), &arguments, faceIndex, &face);
}

/// For a TrueType font with glyph names and no Unicode charmap, FreeType makes one up from the names. It is not the
/// font's own, and it lacks every character whose glyph has no standard name: all the ideographs, for one.
bool IsMadeUp(FT_Face face, FT_CharMap charmap)
{
    return FT_IS_SFNT(face) && FT_Get_CMap_Format(charmap) < 0;
}

/// FreeType also selects the made-up charmap, which must not hide the font's own.
void DeselectMadeUpCharmap(FT_Face face)
{
    if (face->charmap && IsMadeUp(face, face->charmap))
        face->charmap = nullptr;
}

/// Null when the font has none of its own.
FT_CharMap FirstMicrosoftCharmap(FT_Face face)
{
    const std::span charmaps(face->charmaps, face->num_charmaps);
    const auto found = std::ranges::find_if(charmaps, [face](FT_CharMap charmap) {
        return charmap->platform_id == TT_PLATFORM_MICROSOFT && !IsMadeUp(face, charmap);
    });
    return found != charmaps.end() ? *found : nullptr;
}

BString UnsupportedEncodingMessage(int encoding)
{
    static constexpr const wchar_t* kNames[] = {L"ShiftJIS", L"GB2312", L"Big5", L"Wansung", L"Johab"};
    if (encoding < TT_MS_ID_SJIS || encoding > TT_MS_ID_JOHAB)
        return L"This version does not support the font encoding";
    return BString::FormatS(L"This version does not support '%s' encoding font", kNames[encoding - TT_MS_ID_SJIS]);
}

} // namespace

FT_Face OpenFontFace(const wchar_t* path, int faceIndex, BString& error)
{
    StartEngine();

    FT_Face face = nullptr;
    if (const FT_Error code = OpenFace(path, faceIndex, face))
    {
        error.Format(L"Font engine initialized the font face '%s' failed, errcode=%d", path ? path : L"", code);
        return nullptr;
    }
    DeselectMadeUpCharmap(face);
    error.Clear();
    return face;
}

int SelectUnicodeCharmap(FT_Face face, wchar_t* error)
{
    CopyErrorText(error, L"");

    const FT_CharMap microsoft = FirstMicrosoftCharmap(face);
    const int encoding = microsoft ? microsoft->encoding_id : -1;
    if (encoding == TT_MS_ID_SYMBOL_CS || encoding == TT_MS_ID_UNICODE_CS || encoding == TT_MS_ID_UCS_4)
        return FT_Set_Charmap(face, microsoft);

    CopyErrorText(error, UnsupportedEncodingMessage(encoding));
    return -1;
}

void FaceCloser::operator()(FT_Face face) const
{
    FT_Done_Face(face);
}

#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/outline/engine/EngineTypes.h"

#include <memory>

/// The process-wide engine handle. Null before `InitGlyphkiln` (or the first `OpenFontFace`) and after
/// `DestroyGlyphkiln`.
FT_Library EngineHandle();

/// Creates the engine handle. False when it exists already or cannot be created.
bool StartEngine();

/// Opens one face of a font file, starting the engine if the host did not. The face holds the file's bytes, so the
/// file is not kept open. The caller closes the face (see `UniqueFace`). Null, with the reason in `error`, on failure.
/// A TrueType or OpenType font without a Unicode charmap of its own has no current one: see `SelectUnicodeCharmap`.
FT_Face OpenFontFace(const wchar_t* path, int faceIndex, BString& error);

/// Makes the face's first Microsoft charmap current; one that FreeType made up from glyph names is not the font's, and
/// does not count. Returns 0 on success; -1 with the reason in `error` (256 characters) when there is none or it is
/// neither a symbol nor a Unicode one; else FreeType's error code, with an empty text.
int SelectUnicodeCharmap(FT_Face face, wchar_t* error);

struct FaceCloser
{
    void operator()(FT_Face face) const;
};

using UniqueFace = std::unique_ptr<FT_FaceRec_, FaceCloser>;

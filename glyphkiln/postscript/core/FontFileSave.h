#pragma once

// What the saves of Type 1 and of CID-keyed drawings have in common.

#include "glyphkiln/support/Bytes.h"

inline constexpr const wchar_t* kCharSetNotLoaded = L"The character set is not loaded.";

/// Replaces a font file, or leaves it untouched and puts the reason into the host's `error`. `openFailure` is the
/// message, with a %s for the path, for a file that cannot be created.
bool SaveFontFile(ByteSpan font, const wchar_t* path, const wchar_t* openFailure, wchar_t* error);

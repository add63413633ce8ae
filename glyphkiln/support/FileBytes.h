#pragma once

#include "glyphkiln/support/Bytes.h"

#include <optional>

/// A whole file; nothing when it cannot be opened or read.
std::optional<Bytes> ReadFileBytes(const wchar_t* path);

/// Replaces a file by way of an `OutputFile`, and fails as that does.
void WriteFileBytes(const wchar_t* path, ByteSpan bytes);

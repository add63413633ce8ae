#pragma once

#include "glyphkiln/support/Bytes.h"

#include <optional>

/// A whole file; nothing when it cannot be opened or read.
std::optional<Bytes> ReadFileBytes(const wchar_t* path);

/// Replaces a file by way of an `OutputFile`, and fails as that does.
void WriteFileBytes(const wchar_t* path, ByteSpan bytes);

/// Copies a file that is about to be replaced to its name with the extension ".bak". Does nothing when there is no
/// such file or, with `skipEmpty`, an empty one. Throws a `FontError` when the copy fails.
void BackUpFile(const wchar_t* path, bool skipEmpty = false);

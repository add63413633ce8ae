#pragma once

// Fonts changed by fontTools, a reader and writer that is not ours.

#include "tests/support/Files.h"

#include <string>

/// DejaVu Sans with its Macintosh Roman charmap alone, written into `folder`.
std::wstring MacintoshOnlyDejaVuSans(const ScratchFolder& folder);

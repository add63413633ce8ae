#pragma once

// Fonts changed by fontTools, a reader and writer that is not ours.

#include "tests/support/Files.h"

#include <string>
#include <string_view>

/// Copies a TrueType font into the folder under `name`, keeping only the names of its name table whose identifiers
/// `keptNameIds` lists, such as "1,2"; with none listed the copy has no name table at all. Gives its path.
std::wstring CopyWithoutNames(const ScratchFolder& folder, const std::wstring& font, const std::wstring& name,
                              const std::string& keptNameIds = "");

/// Copies a TrueType font into the folder under `name`, with `postScriptName` (UTF-8) as its only PostScript name, in
/// the Windows platform's records. Gives its path.
std::wstring CopyWithPostScriptName(const ScratchFolder& folder, const std::wstring& font, const std::wstring& name,
                                    std::string_view postScriptName);

/// DejaVu Sans with its Macintosh Roman charmap alone, written into `folder`.
std::wstring MacintoshOnlyDejaVuSans(const ScratchFolder& folder);

/// A font of one glyph at U+25AC in a 1000-unit em: a bar 1000 units wide and 40 high from the baseline, drawn as two
/// boxes that overlap, with the flag that tells the engine so. Written into `folder`; gives its path.
std::wstring OverlappingBarFont(const ScratchFolder& folder);

/// A font of one glyph at U+25AC in a 1000-unit em: a slanted bar, flagged as overlapping, whose long edges are
/// quadratic curves with their control points on the line, from (0, 0) to (1000, 20) below and from (0, 20) to
/// (1000, 40) above. Written into `folder`; gives its path.
std::wstring FlatCurvedBarFont(const ScratchFolder& folder);

#pragma once

#include "glyphkiln/support/Bytes.h"

#include <string_view>

/// Turns a font program whose charstrings are written as readable commands between braces into a font file: a PFA,
/// or else a PFB. A fault in the text is written to the standard error stream and thrown as a `FontError`.
Bytes AssembleType1(std::string_view program, bool pfa);

#pragma once

#include "glyphkiln/outline/model/TDoubleInt.h"
#include "glyphkiln/support/Bytes.h"

#include <functional>
#include <vector>

/// Gives the subroutine of an index as the font stores it, and no bytes when there is none.
using SubroutineLookup = std::function<ByteSpan(int index)>;

/// Appends the stems, triples included, of a charstring (as the font stores it) and of the subroutines that it calls:
/// each stem once, as its two edges in font units. False when the charstring holds no more than its prefix.
/// The depth and the work of the calls are bounded, whatever the font does.
bool ExtractCharStringHints(ByteSpan charString, int lenIV, const SubroutineLookup& findSubroutine,
                            std::vector<TDoubleInt>& hHints, std::vector<TDoubleInt>& vHints);

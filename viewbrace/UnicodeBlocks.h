#pragma once

// Inside Viewbrace only.

#include "viewbrace/BSubsetRangeArray.h"

#include <span>

/// The built-in subsets, in ascending order.
std::span<const TSubsetRange> UnicodeBlocks();

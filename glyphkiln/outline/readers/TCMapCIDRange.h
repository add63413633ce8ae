#pragma once

#include "glyphkiln/support/OwningContainers.h"

/// Maps every code c from `low` to `high` to `cid` + (c - `low`).
struct TCMapCIDRange
{
    int low = 0;
    int high = 0;
    int cid = 0;

    bool operator==(const TCMapCIDRange&) const = default;
};

class BCIDRangeArray : public OwningVector<TCMapCIDRange>
{
};

/// Ranges by their low code.
using CIDRangeMap = OwningMap<int, TCMapCIDRange>;

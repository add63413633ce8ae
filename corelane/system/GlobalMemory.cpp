#include "corelane/system/GlobalMemory.h"

#include "corelane/system/Handles.h"

#include <algorithm>

HGLOBAL BxCloneGlobalHandle(HGLOBAL block)
{
    if (!block)
        return nullptr;

    const LockedGlobal source(block);
    const HGLOBAL clone = GlobalAlloc(GHND, source.Size());
    if (const LockedGlobal target{clone})
        std::copy_n(source.Data(), source.Size(), target.Data());
    return clone;
}

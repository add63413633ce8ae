// The members of BString that need the path functions, which in turn are built on BString.

#include "corelane/files/BPath.h"
#include "corelane/files/PathFunctions.h"
#include "corelane/strings/BString.h"

#include <vector>

BString& BString::CombinePath(const wchar_t* name)
{
    return CombinePath(GetString(), name);
}

BString& BString::CombinePath(const wchar_t* directory, const wchar_t* name)
{
    std::vector<wchar_t> combined(kLongPathCapacity);
    return *this = BxPathCombine(combined.data(), directory, name);
}

bool BString::EnsurePathName(const std::set<unsigned short>& keep)
{
    const auto& invalid = BPath::GetInvalidFileNameChars();
    for (int i = 0, length = Length(); i < length; ++i)
    {
        wchar_t& unit = GetRef(i);
        if (invalid.contains(unit) && !keep.contains(unit))
            unit = L' ';
    }
    return !IsEmpty();
}

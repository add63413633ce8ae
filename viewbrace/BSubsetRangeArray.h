#pragma once

#include "viewbrace/Export.h"

#include <vector>

class BXmlElement;

/// A named run of code points that the user can choose as a subset of a font.
struct TSubsetRange
{
    unsigned begin;
    unsigned end; ///< The last code point of the run.
    const wchar_t* name;
};

class VIEWBRACE_API BSubsetRangeArray : public std::vector<const TSubsetRange*>
{
public:
    BSubsetRangeArray();
    BSubsetRangeArray(const BSubsetRangeArray&) = delete;
    BSubsetRangeArray& operator=(const BSubsetRangeArray&) = delete;
    ~BSubsetRangeArray();

    /// Empties the array, and frees the ranges unless they are built in.
    void Clear();

    /// True for rows of the library's table. Otherwise the array owns each range (`new`) and its name (`new[]`).
    bool m_bBuiltIn = false;
};

/// Replaces the ranges by one for each child element, such as `<Range begin="41" end="5A" name="Capitals"/>` with
/// hexadecimal limits. Without such children it gives the built-in Unicode blocks.
VIEWBRACE_API void InitSubsetRanges(BXmlElement& element, BSubsetRangeArray& ranges);

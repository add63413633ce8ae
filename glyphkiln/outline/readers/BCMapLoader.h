#pragma once

#include "corelane/strings/BAnsiStr.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/readers/TCMapCIDRange.h"

#include <map>
#include <set>
#include <string>
#include <vector>

/// A component of a rearranged font. Its ranges lead from the CIDs of the composite to its own codes.
class BRearrFont
{
public:
    BAnsiStr name;
    CIDRangeMap ranges;
};

/// A "%%Key: value" comment of a CMap's header. A comment without a colon is all value.
struct TCMapHeaderItem
{
    BAnsiStr key;
    BAnsiStr value;
};

/// Reads a CMap resource, or a rearranged font, which has the same syntax.
///
/// What it does not recognise it skips, so no content makes `Parse` fail; but what a block of code space ranges or of
/// mappings holds beyond its entries, the mappings that it does not keep, and an entry of the header whose value is not
/// what the entry takes (a computed writing mode, an identifier that is no array), it lists in `notRead`. A second
/// `Parse` adds to what the first has read. `error` has room for 256 characters.
class GLYPHKILN_API BCMapLoader
{
public:
    BCMapLoader() = default;
    BCMapLoader(const BCMapLoader&) = delete;
    BCMapLoader& operator=(const BCMapLoader&) = delete;

    /// Reads a resource in memory, up to its terminating zero. False, without a message, for an empty text.
    bool Parse(const char* text, wchar_t* error);

    /// Reads `length` bytes, in which a zero byte is white space. False, without a message, for none.
    bool Parse(const char* data, int length, wchar_t* error);

    /// Reads a file.
    bool Parse(const wchar_t* path, wchar_t* error);

    const std::map<int, TCMapCIDRange*>& GetCode2CIDMap() const { return codeRanges; }
    bool IsRearranged() const { return rearranged; }
    const std::vector<BRearrFont*>& GetRearrFonts() const { return components; }

    /// The flag is the host's; the loader never changes it.
    bool IsModified() const { return modified; }
    void SetModified(bool value) { modified = value; }

    /// Appends copies of `codeRanges`, in ascending order.
    void GetCIDRangeArray(BCIDRangeArray& out) const;

    bool rearranged = false;
    BAnsiStr name; ///< Of a CMap as written, slash included; of a rearranged font without the slash.
    BAnsiStr version;
    BAnsiStr creationDate;
    BAnsiStr copyright;
    BAnsiStr registry;
    BAnsiStr ordering;
    BAnsiStr supplement;
    BAnsiStr xuid; ///< With its brackets.
    int cmapType = 0;
    int writingMode = 0;
    bool modified = false;
    std::map<int, int> codeSpace; ///< From low code to high code.
    CIDRangeMap codeRanges;       ///< Empty for a rearranged font, whose ranges are its components'.
    /// Code space ranges and ranges, as written, whose codes have more than two bytes.
    std::vector<std::string> longCodes;
    /// The lengths in bytes of the codes of the code space and of the ranges, as written.
    std::set<int> codeLengths;
    /// What was not read, each as "line 12: text", in the order of the text; the first 100 of them.
    std::vector<std::string> notRead;
    OwningVector<BRearrFont> components;
    OwningVector<TCMapHeaderItem> headerItems;
};

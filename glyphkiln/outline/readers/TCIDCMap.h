#pragma once

#include "corelane/strings/BAnsiStr.h"
#include "corelane/strings/BString.h"
#include "glyphkiln/Export.h"
#include "glyphkiln/outline/model/TDoubleInt.h"
#include "glyphkiln/outline/readers/TCMapCIDRange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BCMapLoader;

/// For each component of a rearranged font, the map from the composite's CIDs to the component's codes.
class CFontCodeHexArray : public OwningVector<std::map<int, int>>
{
};

/// A CMap or a rearranged font of a CID-keyed outline character set, code by code.
struct GLYPHKILN_API TCIDCMap
{
    enum : int
    {
        /// CIDs have 16 bits, so no sound range is longer than this.
        kMaxRangeCodes = 0x10000,
        /// Several times what the largest character collections map.
        kMaxCodes = 0x40000,
    };

    enum : std::uint8_t
    {
        kAuxiliary = 1
    };

    // The object, as the character set holds it.
    int dataLength = 0;
    std::unique_ptr<char[]> data;
    int checksum = 0;
    BAnsiStr objectName;
    std::uint8_t precedence = 0; ///< `kAuxiliary`; anything else is primary.
    std::uint8_t descriptorByte = 0;
    std::uint8_t descriptorKind = 0;
    std::uint16_t descriptorValue1 = 0;
    std::uint16_t descriptorValue2 = 0;

    // What its text says.
    bool rearranged = false;
    std::map<int, int> codeToCID;
    std::vector<std::string> fontNames;
    std::map<int, TDoubleInt> componentCodes; ///< From the composite's CID to an index of `fontNames` and a code.
    BAnsiStr creationDate;
    BAnsiStr version;
    BAnsiStr copyright;
    BAnsiStr rearrangedFontName;
    int cmapType = 0;
    int writingMode = 0;
    BAnsiStr registry;
    BAnsiStr ordering;
    BAnsiStr supplement;
    BAnsiStr xuid;                      ///< The numbers, without brackets.
    bool incomplete = false;            ///< `TakeContent` left codes out. A set with such a CMap cannot be saved.
    std::vector<std::string> longCodes; ///< Ranges of codes that have more than two bytes, which no saved CMap holds.
    std::map<int, int> codeSpace;       ///< As loaded: from low code to high code.
    std::set<int> codeLengths;          ///< As loaded: the lengths in bytes of the codes that the text holds.
    std::vector<std::string> notRead;   ///< As `BCMapLoader` has it. A set with such a CMap cannot be saved.

    TCIDCMap() = default;
    TCIDCMap(const TCIDCMap&) = delete;
    TCIDCMap& operator=(const TCIDCMap&) = delete;

    bool IsPrimary() const { return precedence != kAuxiliary; }
    bool IsRearrFont() const { return rearranged; }
    const std::vector<std::string>& GetFontNames() const { return fontNames; }

    /// Fills a new CMap with what `loader` has read; the version is "1" when that has none.
    /// False when codes had to be left out because of the limits above.
    bool TakeContent(const BCMapLoader& loader);

    /// Enter every code of a range (null: none), over any earlier value. False when the range goes beyond the limits
    /// above; its first codes are entered all the same.
    bool PushCIDRange(const TCMapCIDRange* range);
    bool PushHexRange(int font, const TCMapCIDRange* range);

    /// What the text holds that was not read, with the CMap's name; empty when there is nothing such.
    BString DescribeNotRead() const;

    /// -1 when the code is not mapped.
    int FindCID(int code) const;

    /// The component's index and the code in it; (-1, -1) when the CID is not mapped.
    TDoubleInt FindHex(int cid) const;

    /// Replaces `out` by the mapped codes (of a rearranged font: the mapped CIDs), in ascending order.
    void GetCIDHexCodes(std::vector<int>& out) const;

    /// Adds the high bytes of those codes to `out`.
    void GetCIDSections(std::set<int>& out) const;

    /// Replaces `out` by one map for each of `fontNames`.
    void GetHexCodes(CFontCodeHexArray& out) const;

    /// Set an entry, or remove it when a value is negative. True when that changed anything.
    bool SetCodeCID(int code, int cid);
    bool SetCodeHex(int cid, int font, int code);

    /// Empty when there is no such component.
    BAnsiStr GetFontName(int index) const;

    /// -1 when no component has exactly that name.
    int GetFontIndex(const char* name) const;
};

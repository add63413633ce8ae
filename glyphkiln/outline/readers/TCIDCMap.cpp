/*
 * Holds a CMap as a map from codes to CIDs, or a rearranged font as a map from composite CIDs to a
 * component and its code. TakeContent copies the loader's fields and expands its ranges through
 * PushCIDRange and PushHexRange, which share EnterRange and its limits. It adds to the maps
 * without clearing them, so it needs a new object. Afterwards the Find and Get methods read the
 * maps, and SetCodeCID and SetCodeHex change single entries through SetEntry.
 */
#include "glyphkiln/outline/readers/TCIDCMap.h"

#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/PsText.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ranges>
#include <utility>

namespace
{
// Both ends count, so 5 to 7 is 3 codes; a reversed range such as 9 to 7 has none. The 64-bit sum
// cannot overflow at the largest int.
std::int64_t CountCodes(const TCMapCIDRange& range)
{
    return std::max<std::int64_t>(std::int64_t{range.high} - range.low + 1, 0);
}

/// Enters `valueOf(cid)` for each code of the range, as far as the limits of a CMap allow.
template <typename Value, typename ValueOf>
bool EnterRange(std::map<int, Value>& map, const TCMapCIDRange* range, ValueOf valueOf)
{
    if (!range)
        return true;

    // Keeps the addition in the loop from overflowing: a range whose first CID is one below the
    // largest int has room for 2 values.
    const std::int64_t cidsLeft = std::int64_t{std::numeric_limits<int>::max()} - range->cid + 1;
    const std::int64_t count = std::min({CountCodes(*range), cidsLeft, std::int64_t{TCIDCMap::kMaxRangeCodes}});
    for (int offset = 0; offset < count; ++offset)
    {
        const int code = range->low + offset;
        // A full map still takes new values for codes it already has. What was entered before the
        // stop stays.
        if (map.size() >= TCIDCMap::kMaxCodes && !map.contains(code))
            return false;
        // Ranges mostly arrive in ascending order, where the hint at the end saves the search; it
        // does not affect the result.
        map.insert_or_assign(map.end(), code, valueOf(range->cid + offset));
    }
    return count == CountCodes(*range);
}

/// Ranges may overlap, so the size of the map alone does not bound the time that it takes to fill it.
class RangeBudget
{
public:
    bool Spend(const TCMapCIDRange& range)
    {
        // A range is charged for no more than EnterRange would enter. The budget of 0x100000 codes
        // covers 16 ranges of 65,536; a 17th is refused, and so is whatever follows, since the
        // balance never rises again.
        m_codesLeft -= std::min<std::int64_t>(CountCodes(range), TCIDCMap::kMaxRangeCodes);
        return m_codesLeft >= 0;
    }

private:
    std::int64_t m_codesLeft = 4 * TCIDCMap::kMaxCodes;
};

/// Sets the key's value, or removes the key for none. True when that changed the map.
template <typename Value>
bool SetEntry(std::map<int, Value>& map, int key, std::optional<Value> value)
{
    if (!value)
        return map.erase(key) > 0;
    const auto [entry, added] = map.try_emplace(key, *value);
    // An existing key is left alone by try_emplace, so the exchange stores the value and compares
    // the old one: 7 over 7 is no change.
    return added || std::exchange(entry->second, *value) != *value;
}
} // namespace

bool TCIDCMap::TakeContent(const BCMapLoader& loader)
{
    rearranged = loader.rearranged;
    creationDate = loader.creationDate;
    copyright = loader.copyright;
    registry = loader.registry;
    ordering = loader.ordering;
    supplement = loader.supplement;
    version = loader.version.IsEmpty() ? "1" : loader.version.GetString();
    GetBracketText(loader.xuid, xuid);
    cmapType = loader.cmapType;
    writingMode = loader.writingMode;
    longCodes = loader.longCodes;
    codeSpace = loader.codeSpace;
    codeLengths = loader.codeLengths;
    notRead = loader.notRead;

    RangeBudget budget;
    // Paying comes first, so a refused range is not expanded at all. The loop goes on after a
    // failure, and the same budget then serves the components.
    for (const auto& [low, range] : loader.codeRanges)
        incomplete |= !(budget.Spend(*range) && PushCIDRange(range));
    if (!rearranged)
        return !incomplete;

    rearrangedFontName = loader.name;
    for (const BRearrFont* component : loader.components)
    {
        // Taken before the name is added, so it is the index that the name gets.
        const int font = static_cast<int>(fontNames.size());
        fontNames.emplace_back(component->name.View());
        for (const auto& [low, range] : component->ranges)
            incomplete |= !(budget.Spend(*range) && PushHexRange(font, range));
    }
    return !incomplete;
}

bool TCIDCMap::PushCIDRange(const TCMapCIDRange* range)
{
    return EnterRange(codeToCID, range, [](int cid) { return cid; });
}

bool TCIDCMap::PushHexRange(int font, const TCMapCIDRange* range)
{
    // Here low to high are the composite's CIDs, and the range's `cid` is the component's first
    // code: 100 to 102 with 32 in font 1 maps CID 101 to (1, 33).
    return EnterRange(componentCodes, range, [font](int code) { return TDoubleInt{font, code}; });
}

BString TCIDCMap::DescribeNotRead() const
{
    constexpr std::size_t kNamedPlaces = 3;

    if (notRead.empty())
        return {};
    return BString::FormatS(L"The cmap '%s' holds what cannot be read, at %S.",
                            BString(objectName.GetString()).cx_str(), JoinFirst(notRead, kNamedPlaces).c_str());
}

int TCIDCMap::FindCID(int code) const
{
    const auto entry = codeToCID.find(code);
    return entry == codeToCID.end() ? -1 : entry->second;
}

TDoubleInt TCIDCMap::FindHex(int cid) const
{
    const auto entry = componentCodes.find(cid);
    return entry == componentCodes.end() ? TDoubleInt{-1, -1} : entry->second;
}

void TCIDCMap::GetCIDHexCodes(std::vector<int>& out) const
{
    out.clear();
    if (rearranged)
        std::ranges::copy(std::views::keys(componentCodes), std::back_inserter(out));
    else
        std::ranges::copy(std::views::keys(codeToCID), std::back_inserter(out));
}

void TCIDCMap::GetCIDSections(std::set<int>& out) const
{
    std::vector<int> codes;
    GetCIDHexCodes(codes);
    // Code 0x8140 adds 0x81, and a one-byte code such as 0x41 adds 0.
    for (const int code : codes)
        out.insert((code >> 8) & 0xFF);
}

void TCIDCMap::GetHexCodes(CFontCodeHexArray& out) const
{
    out.RemoveAll();
    while (out.size() < fontNames.size())
        out.Emplace();

    for (const auto& [cid, entry] : componentCodes)
    {
        const auto [font, code] = entry;
        // SetCodeHex takes any index that is not negative, so an entry may name a component that
        // has no map here.
        if (font >= 0 && std::cmp_less(font, out.size()))
            out[font]->emplace(cid, code);
    }
}

bool TCIDCMap::SetCodeCID(int code, int cid)
{
    // CID 0 is a value like others; only a negative one removes the entry.
    return SetEntry(codeToCID, code, cid >= 0 ? std::optional(cid) : std::nullopt);
}

bool TCIDCMap::SetCodeHex(int cid, int font, int code)
{
    return SetEntry(componentCodes, cid, font >= 0 && code >= 0 ? std::optional(TDoubleInt{font, code}) : std::nullopt);
}

BAnsiStr TCIDCMap::GetFontName(int index) const
{
    return index >= 0 && std::cmp_less(index, fontNames.size()) ? BAnsiStr(fontNames[index]) : BAnsiStr();
}

int TCIDCMap::GetFontIndex(const char* name) const
{
    const std::string_view wanted = TextOrEmpty(name);
    const auto found = std::ranges::find(fontNames, wanted);
    // An empty name finds nothing, even if a component's name is empty; of equal names the first
    // wins.
    return wanted.empty() || found == fontNames.end() ? -1 : static_cast<int>(found - fontNames.begin());
}

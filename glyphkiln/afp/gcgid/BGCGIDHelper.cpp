/*
 * Fills the static tables between GCGIDs and Unicode from XML resources and answers lookups in
 * both directions. Init reads the plain table first and the configuration second, so a
 * configuration row replaces an earlier one for the same GCGID. The code tables of the special
 * pages are read only when a lookup reaches them, which means that a lookup can change shared
 * state and show a warning box.
 */
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"

#include "corelane/files/BDirectory.h"
#include "corelane/files/BPath.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/strings/BStrArray.h"
#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/gcgid/FontResource.h"
#include "glyphkiln/afp/gcgid/ResourceTables.h"

#include <algorithm>
#include <ranges>

std::map<std::wstring, unsigned, std::less<>> BGCGIDHelper::m_mapGid2Uni;
std::map<std::wstring, std::vector<unsigned>, std::less<>> BGCGIDHelper::m_mapGid2Unicodes;
std::vector<TCpgidAndPrefix> BGCGIDHelper::m_arGidPrefix;

namespace
{

/// GCGIDs that spell out their Unicode value, the longest prefix first.
constexpr std::wstring_view kUnicodePrefixes[] = {L"UNIC", L"UC", L"U"};

/// Where the code point starts in a GCGID of a special code page, however long the page's prefix is.
constexpr std::size_t kCodeOffset = 4;

// Needed beside IsInited, because Destroy keeps the plain table: that alone would make Init
// believe that nothing is left to load.
bool allTablesLoaded = false;

unsigned HexAttribute(const BXmlElement& row, const wchar_t* name)
{
    return ParseHexPrefix(row.GetAttribute(name).View());
}

void AddMapping(const BXmlElement& row)
{
    const std::wstring gcgid(row.GetAttribute(L"GCGID").View());
    const BString unicodes = row.GetAttribute(L"Unicode");
    // Parsing stops at the comma, so "0041,00C1" gives 0x41 here and the list 0x41, 0xC1 below.
    BGCGIDHelper::m_mapGid2Uni[gcgid] = ParseHexPrefix(unicodes.View());
    // A later row for the same GCGID, or a second load, must replace the list and not append to
    // it.
    BGCGIDHelper::m_mapGid2Unicodes.erase(gcgid);
    if (unicodes.IndexOf(L',') < 0)
        return;

    BStrArray parts;
    unicodes.Split(L',', parts);
    for (const BString& part : parts)
        BGCGIDHelper::m_mapGid2Unicodes[gcgid].push_back(ParseHexPrefix(part.View()));
}

void AddSpecialPage(const BXmlElement& row)
{
    BGCGIDHelper::m_arGidPrefix.emplace_back(row.GetAttribInt(L"CPGID"), row.GetAttribute(L"prefix"),
                                             row.GetAttribute(L"udc"));
}

// A table that failed to load stays empty, so the next lookup tries again and warns again.
const std::map<int, unsigned>& CodeTableOf(TCpgidAndPrefix& page)
{
    if (page.codeTable.empty())
        page.LoadCodeTable();
    return page.codeTable;
}

unsigned FindInSpecialPages(std::wstring_view gcgid)
{
    // The first page with a matching prefix decides, even if its table lacks the code.
    for (TCpgidAndPrefix& page : BGCGIDHelper::m_arGidPrefix)
    {
        if (!gcgid.starts_with(page.prefix.View()) && !gcgid.starts_with(page.udc.View()))
            continue;
        // The minimum keeps `substr` from throwing for a GCGID of fewer than four characters,
        // which then counts as code 0.
        const unsigned code = ParseHexPrefix(gcgid.substr(std::min(kCodeOffset, gcgid.size())));
        const auto& table = CodeTableOf(page);
        const auto found = table.find(static_cast<int>(code));
        return found != table.end() ? found->second : 0;
    }
    return 0;
}

} // namespace

TCpgidAndPrefix::TCpgidAndPrefix(int cpgid, const wchar_t* prefix, const wchar_t* udc)
    : CPGID(cpgid), prefix(prefix), udc(udc)
{
}

void TCpgidAndPrefix::LoadCodeTable()
{
    codeTable.clear();
    BXmlDocument doc;
    if (!LoadResourceTable(CPGID, doc))
        return;
    ForEachRow(doc.GetRootElement(), [this](const BXmlElement& row) {
        codeTable[static_cast<int>(HexAttribute(row, L"Code"))] = HexAttribute(row, L"Unicode");
    });
}

bool BGCGIDHelper::Init()
{
    if (allTablesLoaded && IsInited())
        return true;

    BXmlDocument gcgidTable;
    BXmlDocument configuration;
    // Both are loaded before either result is tested, so a failure of the first does not keep the
    // second from being used.
    const bool hasGcgidTable = _LoadCharMap(gcgidTable, kGcgidTableResource);
    const bool hasConfiguration = _LoadCharMap(configuration, kConfigurationResource);
    if (hasConfiguration)
    {
        // Cleared only once the configuration has been read: a failed reload keeps the old pages,
        // and a successful one does not double them.
        m_arGidPrefix.clear();
        ForEachRow(configuration.SelectSingleNode(L"/configuration/special-table"), AddSpecialPage);
    }
    allTablesLoaded = hasGcgidTable && hasConfiguration;
    return allTablesLoaded;
}

void BGCGIDHelper::Destroy()
{
    m_arGidPrefix.clear();
    m_mapGid2Unicodes.clear();
    allTablesLoaded = false;
}

bool BGCGIDHelper::IsInited()
{
    return !m_mapGid2Uni.empty();
}

BString BGCGIDHelper::GetFontResFile()
{
    BString& path = CachedFontResFile();
    if (path.IsEmpty())
    {
        // Stored before the check, so a missing file is reported once and not at every call.
        path = BPath::Combine(BDirectory::GetAppDirectory(), L"FontRes.bin");
        if (!FileExists(path))
            ErrMsg(nullptr, L"Could not find the font mapping resource file 'FontRes.bin'");
    }
    return path;
}

unsigned BGCGIDHelper::GetUnicode(const wchar_t* gcgid)
{
    if (!gcgid || !*gcgid)
        return 0;

    const std::wstring_view text = gcgid;
    if (const auto found = m_mapGid2Uni.find(text); found != m_mapGid2Uni.end())
        return found->second;
    // The order matters: with "U" first, "UC000041" would be read as 0xC000041 and "UNIC0041" as
    // 0. A GCGID that starts with "U" and is not in the table ends here and never reaches the
    // special pages.
    for (const std::wstring_view prefix : kUnicodePrefixes)
        if (text.starts_with(prefix))
            return ParseHexPrefix(text.substr(prefix.size()));
    return FindInSpecialPages(text);
}

BString BGCGIDHelper::GetGCGID(unsigned unicode, int cpgid)
{
    if (unicode == 0)
        return {};

    // Of several GCGIDs with this first value, the lowest in key order wins. Further values count
    // only after all first ones.
    for (const auto& [gcgid, value] : m_mapGid2Uni)
        if (value == unicode)
            return gcgid.c_str();
    // The first value of a list is also in the plain table, which has just been searched.
    for (const auto& [gcgid, values] : m_mapGid2Unicodes)
        if (std::ranges::count(values | std::views::drop(1), unicode) > 0)
            return gcgid.c_str();

    const auto page = std::ranges::find(m_arGidPrefix, cpgid, &TCpgidAndPrefix::CPGID);
    if (cpgid > 0 && page != m_arGidPrefix.end())
        for (const auto& [code, value] : CodeTableOf(*page))
            if (value == unicode)
                return BString::FormatS(L"%s%04X", page->prefix.cx_str(), code);
    // GetUnicode reads this form back: 0x4E00 becomes "UC004E00", whose digits after "UC" give
    // 0x4E00 again.
    return BString::FormatS(L"UC%06X", unicode);
}

bool BGCGIDHelper::GetUnicodes(const wchar_t* gcgid, std::vector<unsigned>& out, bool all)
{
    if (!gcgid || !*gcgid)
        return false;
    const auto found = m_mapGid2Unicodes.find(std::wstring_view(gcgid));
    if (found == m_mapGid2Unicodes.end())
        return false;

    if (all)
        out = found->second;
    else
        std::ranges::copy(found->second | std::views::drop(1), std::back_inserter(out));
    return true;
}

bool BGCGIDHelper::_LoadCharMap(BXmlDocument& doc, int which)
{
    if (!LoadResourceTable(which, doc))
        return false;
    if (which == kGcgidTableResource)
        ForEachRow(doc.GetRootElement(), AddMapping);
    else
        ForEachRow(doc.SelectSingleNode(L"/configuration/character-table"), AddMapping);
    return doc.GetRootElement().IsValid();
}

// The members of BString that split and join lists.

#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

namespace
{
constexpr std::wstring_view kNoQuotes;
constexpr std::wstring_view kDoubleQuotes = L"\"";
constexpr std::wstring_view kBothQuotes = L"\"'";
constexpr std::wstring_view kDirSeparator = L";";

/// Each of `quotes` opens and closes on its own, even inside another kind, and protects the separators between.
BStrArray SplitParts(const wchar_t* source, std::wstring_view separator, std::wstring_view quotes)
{
    BStrArray parts;
    if (separator.empty())
        return parts;

    const std::wstring_view text = strings::View(source);
    unsigned openQuotes = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        if (openQuotes == 0 && text.substr(at).starts_with(separator))
        {
            parts.Add(at == start ? BString() : BString(text.substr(start, at - start)));
            at += separator.size();
            start = at;
        }
        else if (const std::size_t kind = quotes.find(text[at++]); kind != quotes.npos)
        {
            openQuotes ^= 1u << kind;
        }
    }
    if (start < text.size())
        parts.Add(source + start);
    return parts;
}
} // namespace

void BString::Split(wchar_t separator, BStrArray& out) const
{
    SplitS(GetString(), separator, out);
}

void BString::Split(const wchar_t* separator, BStrArray& out) const
{
    SplitS(GetString(), separator, out);
}

void BString::SplitS(const wchar_t* text, wchar_t separator, BStrArray& out)
{
    out = SplitParts(text, {&separator, 1}, kNoQuotes);
}

void BString::SplitS(const wchar_t* text, const wchar_t* separator, BStrArray& out)
{
    out = SplitParts(text, strings::View(separator), kNoQuotes);
}

void BString::SplitExtS(const wchar_t* text, wchar_t separator, BStrArray& out)
{
    out = SplitParts(text, {&separator, 1}, kBothQuotes);
}

void BString::SplitExtS(const wchar_t* text, const wchar_t* separator, BStrArray& out)
{
    out = SplitParts(text, strings::View(separator), kBothQuotes);
}

void BString::SplitDirs(BStrArray& out) const
{
    for (const BString& item : SplitParts(GetString(), kDirSeparator, kDoubleQuotes))
    {
        const BString dir(strings::Unquoted(item.View()));
        if (!dir.IsEmpty() && out.FindNoCase(dir) < 0)
            out.Add(dir);
    }
}

BString BString::FromDirs(const BStrArray& dirs)
{
    if (dirs.GetCount() == 0)
        return {};

    std::wstring list;
    for (const BString& item : dirs)
    {
        const std::wstring_view dir = strings::Unquoted(item.View());
        if (dir.empty())
            continue;
        if (!list.empty())
            list += kDirSeparator;
        const std::wstring_view quote = dir.find(kDirSeparator) == dir.npos ? kNoQuotes : kDoubleQuotes;
        list.append(quote).append(dir).append(quote);
    }
    return BString(list);
}

#include "viewbrace/BSubsetRangeArray.h"

#include "corelane/xml/BXmlElement.h"
#include "viewbrace/UnicodeBlocks.h"

#include <cwchar>
#include <memory>
#include <string>

namespace
{
constexpr int kAttributeCapacity = 4096;

std::wstring ReadAttribute(const BXmlElement& element, const wchar_t* name)
{
    return std::wstring(element.GetAttribute(name).View().substr(0, kAttributeCapacity - 1));
}

unsigned ReadCodePoint(const BXmlElement& element, const wchar_t* name)
{
    return std::wcstoul(ReadAttribute(element, name).c_str(), nullptr, 16);
}

void AppendRange(const BXmlElement& element, BSubsetRangeArray& ranges)
{
    const std::wstring text = ReadAttribute(element, L"name");
    auto name = std::make_unique<wchar_t[]>(text.size() + 1);
    text.copy(name.get(), text.size());
    auto range = std::make_unique<TSubsetRange>(
        TSubsetRange{ReadCodePoint(element, L"begin"), ReadCodePoint(element, L"end"), nullptr});

    ranges.push_back(range.get());
    ranges.m_bBuiltIn = false;
    range.release()->name = name.release();
}
} // namespace

BSubsetRangeArray::BSubsetRangeArray() = default;

BSubsetRangeArray::~BSubsetRangeArray()
{
    Clear();
}

void BSubsetRangeArray::Clear()
{
    if (!m_bBuiltIn)
    {
        for (const TSubsetRange* range : *this)
        {
            delete[] range->name;
            delete range;
        }
    }
    clear();
}

void InitSubsetRanges(BXmlElement& element, BSubsetRangeArray& ranges)
{
    ranges.Clear();
    for (BXmlNode node = element.FirstChild(); node.IsValid(); node = node.NextSibling())
        if (const BXmlElement child = node.ToElement(); child.IsValid())
            AppendRange(child, ranges);
    if (!ranges.empty())
        return;

    ranges.m_bBuiltIn = true;
    for (const TSubsetRange& block : UnicodeBlocks())
        ranges.push_back(&block);
}

/*
 * Checks how InitSubsetRanges fills an array of character ranges from the children of an XML
 * element, or from a built-in table when there are none. `Load` wraps the children in a root
 * element, runs the function and copies the ranges into tuples that compare easily. Arrays are
 * reused between loads to show that each load replaces the last.
 */
#include "viewbrace/BSubsetRangeArray.h"

#include "corelane/xml/BXmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{
using Row = std::tuple<unsigned, unsigned, std::wstring>;

std::vector<Row> Load(const std::string& children, BSubsetRangeArray& ranges)
{
    {
        // The document dies before the rows are read, so names that still pointed into it would
        // show up here.
        BXmlDocument document;
        EXPECT_TRUE(document.LoadStream(("<Subsets>" + children + "</Subsets>").c_str()));
        BXmlElement root = document.GetRootElement();
        InitSubsetRanges(root, ranges);
    }
    std::vector<Row> rows;
    for (const TSubsetRange* range : ranges)
        rows.emplace_back(range->begin, range->end, range->name);
    return rows;
}

TEST(SubsetRanges, WithoutChildElementsTheBlocksAreBuiltIn)
{
    BSubsetRangeArray ranges;
    // Text and comments are not elements, so the root counts as having no children.
    const std::vector<Row> rows = Load("text<!-- a comment -->", ranges);
    ASSERT_EQ(rows.size(), 179u);
    EXPECT_TRUE(ranges.m_bBuiltIn);
    EXPECT_EQ(rows.front(), Row(0, 0x7F, L"Basic Latin"));
    EXPECT_EQ(rows[13], Row(0x653, 0x6FF, L"Arabic Extended"));
    EXPECT_EQ(rows.back(), Row(0x100000, 0x10FFFF, L"Supplementary Private Use Area-B"));

    unsigned next = 0;
    for (const auto& [begin, end, name] : rows)
    {
        // The blocks ascend without overlap, but gaps are allowed: after 0x653 to 0x6FF the next
        // may begin at 0x700 or later.
        EXPECT_TRUE(next <= begin && begin < end) << name;
        next = end + 1;
    }

    // An element that refers to nothing also brings the built-in blocks.
    BXmlElement none;
    InitSubsetRanges(none, ranges);
    EXPECT_EQ(ranges.size(), 179u);
}

TEST(SubsetRanges, EachChildElementBecomesAnOwnedRange)
{
    BSubsetRangeArray ranges;
    Load("", ranges);
    // Bounds are hexadecimal with or without 0x, and "xyz" reads as 0. The element's name does not
    // matter, a nested element adds no range, and a name is cut to 4095 characters.
    const std::vector<Row> rows = Load("<Range begin='41' end='5A' name='Capitals \xC3\x84'/> text"
                                       "<Other begin='0x61' end='10ffff'><Range begin='1' end='2'/></Other>"
                                       "<Range begin='xyz' name='" +
                                           std::string(5000, 'n') + "'/>",
                                       ranges);
    EXPECT_EQ(rows, (std::vector<Row>{
                        {0x41, 0x5A, L"Capitals \xC4"}, {0x61, 0x10FFFF, L""}, {0, 0, std::wstring(4095, L'n')}}));
    EXPECT_FALSE(ranges.m_bBuiltIn);
    // The way back works too: the built-in blocks replace the three ranges.
    EXPECT_EQ(Load("", ranges).size(), 179u);
}
} // namespace

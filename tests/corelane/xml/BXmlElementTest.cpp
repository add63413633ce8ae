/*
 * Checks the XML element handles and path lookup against small trees built in memory or parsed
 * from a string. Most tree checks flatten the result with Shape and compare one string, so a wrong
 * order, a stray node or a lost text shows at once. Handles share nodes with the tree, so several
 * tests change a node through one handle and observe it through another.
 */
#include "corelane/xml/BXmlElement.h"
#include "corelane/xml/BXmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

/// The tree below a node, as in "A(B,C(text))".
std::wstring Shape(const BXmlNode& node)
{
    std::wstring children;
    for (BXmlNode child = node.FirstChild(); child.IsValid(); child = child.NextSibling())
        children += (children.empty() ? L"" : L",") + Shape(child);
    // A text node's name is its text, hence "A(text)". A handle without a node comes out as an
    // empty string, which the path cases use for "no match".
    return node.Name().cx_str() + (children.empty() ? L"" : L'(' + children + L')');
}

TEST(XmlElement, ReadsAttributesInEveryType)
{
    BXmlDocument document;
    ASSERT_TRUE(document.LoadStream("<E n='-12px' d='2.5e1' yes='yes' no='no' empty='' \xC3\xA9='&#x4E2D;&lt;'/>"));
    const BXmlElement element = document.GetRootElement();

    EXPECT_EQ(element.GetAttribInt(L"n", 7), -12);
    // Present but not numeric gives 0; the default 7 is kept for empty or missing attributes.
    EXPECT_EQ(element.GetAttribInt(L"no", 7), 0);
    EXPECT_EQ(element.GetAttribDouble(L"d", 7), 25.0);
    EXPECT_TRUE(element.GetAttribBool(L"yes", false));
    EXPECT_FALSE(element.GetAttribBool(L"no", true));
    EXPECT_STREQ(element.GetAttribString(L"\u00E9"), L"\u4E2D<");
    EXPECT_STREQ(element.GetAttribUTF("\xC3\xA9"), "\xE4\xB8\xAD<");
    EXPECT_STREQ(element.GetAttribUTF("missing"), nullptr);

    for (const wchar_t* name : {L"empty", L"missing"})
    {
        wchar_t out[8];
        // Fills the buffer first, so the next call must really overwrite it with an empty string.
        EXPECT_STREQ(element.GetAttribute(L"n", out, 8), L"-12px");
        EXPECT_STREQ(element.GetAttribute(name, out, 8), L"");
        EXPECT_STREQ(element.GetAttribute(name), nullptr);
        EXPECT_EQ(element.GetAttribInt(name, 7), 7);
        EXPECT_EQ(element.GetAttribDouble(name, 0.5), 0.5);
        EXPECT_TRUE(element.GetAttribBool(name, true));
    }
}

TEST(XmlElement, InnerTextAppendsAndReadsTheFirstChild)
{
    const std::wstring ideographs(2000, L'\u4E2D');
    BXmlElement element(L"E");
    element.SetInnerText(L"");
    EXPECT_STREQ(element.GetInnerText(), nullptr);

    element.SetInnerText(ideographs.c_str());
    element.SetInnerText(L"more");
    // Only the first text node is read back; "more" became a second child.
    EXPECT_EQ(element.GetInnerText().View(), ideographs);
    wchar_t out[8];
    EXPECT_STREQ(element.FirstChild().NextSibling().ToText().GetValue(out, 8), L"more");
    EXPECT_FALSE(element.FirstChild().ToElement().IsValid());

    element.ClearAll();
    element.EnsureElementPath(L"Child");
    // The text now follows the element Child, and a first child that is no text yields null.
    element.SetInnerText(L"second");
    EXPECT_STREQ(element.GetInnerText(), nullptr);
}

TEST(XmlElement, NullHandlesAreInert)
{
    BXmlElement null(L"");
    BXmlElement real("E");
    null.SetAttribute(L"a", 1);
    null.SetInnerText(L"text");
    null.ClearAll();

    EXPECT_FALSE(null.FirstChild().NextSibling().SelectSingleNode(L"A").ToElement().IsValid());
    EXPECT_FALSE(null.EnsureElementPath(L"A").IsValid());
    EXPECT_STREQ(null.Name(), nullptr);
    EXPECT_EQ(null.GetAttribInt(L"a", 7), 7);
    EXPECT_FALSE(null.AppendChild(real));
    EXPECT_FALSE(real.AppendChild(null));
    EXPECT_FALSE(real.ReplaceChild(null, real));
    // Removing nothing counts as success, unlike appending or replacing with a null handle.
    EXPECT_TRUE(real.RemoveChild(null));

    wchar_t out[8] = L"stale";
    EXPECT_EQ(null.ToText().GetValue(out, 8), nullptr);
    EXPECT_STREQ(out, L"");
}

TEST(XmlElement, ANodeHasOneOwner)
{
    BXmlElement root;
    root = BXmlElement(L"R");
    {
        BXmlElement child(L"A");
        BXmlElement copy = child;
        // A copied handle refers to the same node but does not own it, so only the original can
        // hand it over.
        EXPECT_FALSE(root.AppendChild(copy));
        EXPECT_TRUE(root.AppendChild(child));
        EXPECT_FALSE(root.AppendChild(child));
        copy.SetInnerText(L"text");

        child.CreateNew(L"B");
        BXmlElement moved = std::move(child);
        // The handles end with this block, yet both nodes must live on in the tree.
        EXPECT_TRUE(root.AppendChild(moved));
    }
    EXPECT_EQ(Shape(root), L"R(A(text),B)");

    // The new value lies inside the tree that root itself holds, so A must outlive the assignment.
    root = root.FirstChild().ToElement();
    EXPECT_EQ(Shape(root), L"A(text)");
}

TEST(XmlElement, RemovesAndReplacesOnlyItsOwnChildren)
{
    BXmlElement root(L"R");
    BXmlElement grandchild = root.EnsureElemPathReturnEnd(L"A/X");
    BXmlElement b = root.EnsureElementPath(L"B");
    BXmlElement c = root.EnsureElementPath(L"C");

    EXPECT_FALSE(root.RemoveChild(grandchild));
    EXPECT_FALSE(root.ReplaceChild(grandchild, c));
    // The replacement is copied: X stays below A and also takes the place of B. The handle to the
    // replaced node becomes invalid, the one to the source does not.
    EXPECT_TRUE(root.ReplaceChild(b, grandchild));
    EXPECT_EQ(Shape(root), L"R(A(X),X,C)");
    EXPECT_TRUE(root.RemoveChild(c));
    EXPECT_EQ(Shape(root), L"R(A(X),X)");

    EXPECT_FALSE(b.IsValid());
    EXPECT_FALSE(c.IsValid());
    EXPECT_TRUE(grandchild.IsValid());
}

TEST(XmlPath, SelectsTheFirstMatch)
{
    BXmlDocument document;
    ASSERT_TRUE(document.LoadStream("<R><A><B>first</B></A><A><C/></A></R>"));
    // The same path is tried from the document, where it starts with R, and from R, where it
    // starts below it. R/A/C finds nothing because only the first A is followed, and C is in the
    // second.
    const struct
    {
        const wchar_t *path, *absolute, *relative;
    } cases[] = {
        {L"/R/A/B", L"B(first)", L""}, {L"R/A/B/", L"B(first)", L""},
        {L"A/B", L"", L"B(first)"},    {L"A/B/first", L"", L"first"},
        {L"/A/B", L"", L""},           {L"/R", L"", L""},
        {L"/r/A", L"", L""},           {L"R//A", L"", L""},
        {L"R/A/C", L"", L""},          {L"/", L"", L""},
        {nullptr, L"", L""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Shape(document.SelectSingleNode(c.path)), c.absolute) << c.path;
        EXPECT_EQ(Shape(document.GetRootElement().SelectSingleNode(c.path)), c.relative) << c.path;
    }
}

TEST(XmlPath, EnsureCreatesOnlyWhatIsMissing)
{
    BXmlDocument document;
    EXPECT_STREQ(document.EnsureElementPath(L"/R/A/B").Name(), L"B");
    EXPECT_STREQ(document.EnsureElementPath(L"R/A/B").Name(), L"B");

    BXmlElement root = document.EnsureElementPath(L"/R");
    // From an element this returns the first step, A, whereas the document's version returns the
    // last.
    EXPECT_STREQ(root.EnsureElementPath(L"/A/C").Name(), L"A");
    EXPECT_STREQ(root.EnsureElemPathReturnEnd(L"A/C/D").Name(), L"D");

    for (const wchar_t* path : {L"/Other/A", L"R//X", L"/", L""})
        EXPECT_FALSE(document.EnsureElementPath(path).IsValid()) << path;
    // A malformed path must fail before it creates X, as the final shape proves.
    EXPECT_FALSE(root.EnsureElementPath(L"X//Y").IsValid());
    EXPECT_EQ(Shape(root), L"R(A(B,C(D)))");
}

} // namespace

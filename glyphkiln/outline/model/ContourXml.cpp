/*
 * Writes contours as XML and reads them back: each contour is an element under the root, each node
 * a child of it, and each point an attribute of the form "x,y". A control point that a node lacks
 * is left out on writing, and its absence is read as no control point, so lines and curves survive
 * the round trip.
 */
#include "glyphkiln/outline/model/ContourXml.h"

#include "corelane/strings/BStrArray.h"
#include "corelane/xml/BXmlDocument.h"
#include "glyphkiln/outline/model/BOlContours.h"

namespace
{

void WritePoint(BXmlElement& element, const wchar_t* name, std::optional<BPoint> point)
{
    if (point)
        element.SetAttribute(name, BString::FormatS(L"%d,%d", point->x, point->y).cx_str());
}

/// Nothing for a missing or empty attribute; the origin for one that is not a pair.
std::optional<BPoint> ReadPoint(const BXmlElement& element, const wchar_t* name)
{
    const BString text = element.GetAttribute(name);
    if (text.IsEmpty())
        return std::nullopt;
    BStrArray parts;
    text.Split(L',', parts);
    // "12,-5" gives (12, -5), while "12" or "1,2,3" gives (0, 0).
    return parts.GetCount() == 2 ? BPoint{parts.GetAt(0).ToInt(), parts.GetAt(1).ToInt()} : BPoint{};
}

std::vector<BXmlElement> ChildElements(const BXmlElement& parent)
{
    std::vector<BXmlElement> elements;
    // Children that are not elements, such as text or comments, are skipped.
    for (BXmlNode child = parent.FirstChild(); child.IsValid(); child = child.NextSibling())
        if (const BXmlElement element = child.ToElement(); element.IsValid())
            elements.push_back(element);
    return elements;
}

BOlContour ReadContour(const BXmlElement& contourElement)
{
    BOlContour contour;
    // Element names are not checked: each child element becomes a node, at the origin if it has no
    // point.
    for (const BXmlElement& element : ChildElements(contourElement))
    {
        // Assigned rather than constructed, so that a stored glyph comes back unclamped.
        const BPoint point = ReadPoint(element, ContourXml::kPoint).value_or(BPoint{});
        TOlNode& node = contour.AddNode({0, 0});
        node.x = point.x;
        node.y = point.y;
        node.SetFront(ReadPoint(element, ContourXml::kFrontPoint));
        node.SetBack(ReadPoint(element, ContourXml::kBackPoint));
    }
    return contour;
}

} // namespace

void BOlContour::ToXML(BXmlDocument& document) const
{
    BXmlElement contourElement(ContourXml::kContour);
    for (const TOlNode* node : *this)
    {
        BXmlElement element(ContourXml::kNode);
        WritePoint(element, ContourXml::kPoint, node->Point());
        WritePoint(element, ContourXml::kFrontPoint, node->Front());
        WritePoint(element, ContourXml::kBackPoint, node->Back());
        contourElement.AppendChild(element);
    }
    document.GetRootElement().AppendChild(contourElement);
}

void BOlContours::ToXML(BXmlDocument& document) const
{
    for (const BOlContour* contour : *this)
        contour->ToXML(document);
}

bool BOlContours::LoadXML(BXmlDocument& document)
{
    // Cleared before the root is looked at, so the old contours are gone even when the result is
    // false.
    Clear();
    const BXmlElement root = document.GetRootElement();
    // Union drops a contour of fewer than two nodes, so a document with a valid root can load as
    // an empty list and still return true.
    for (const BXmlElement& element : ChildElements(root))
        Union(ReadContour(element));
    return root.IsValid();
}

void* BOlContours::ToGlobal() const
{
    if (empty())
        return nullptr;
    BXmlDocument document;
    document.CreateNew(ContourXml::kRoot);
    ToXML(document);
    return document.SaveToGlobal();
}

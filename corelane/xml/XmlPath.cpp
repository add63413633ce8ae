/*
 * Converts names to UTF-8 and paths to lists of names, and walks or extends the tree by them.
 */
#include "corelane/xml/XmlPath.h"

#include "corelane/strings/BAnsiStr.h"
#include "corelane/strings/BStrArray.h"
#include "corelane/strings/BString.h"

#include <tinyxml.h>

std::string ToXmlText(const wchar_t* text)
{
    return std::string(BString(text).ToUTF8().View());
}

std::vector<std::string> SplitXmlPath(const wchar_t* path)
{
    BStrArray parts;
    BString::SplitS(path && *path == L'/' ? path + 1 : path, L'/', parts);

    std::vector<std::string> names;
    for (const BString& part : parts)
    {
        // One empty part voids the whole path: "A//B" gives no names, not A and B.
        if (part.IsEmpty())
            return {};
        names.push_back(ToXmlText(part));
    }
    return names;
}

TiXmlNode* FollowXmlPath(TiXmlNode* node, std::span<const std::string> names)
{
    // There is no going back: when the first A lacks a B, a later A that has one is not found.
    for (const std::string& name : names)
        node = node ? node->FirstChild(name) : nullptr;
    return names.empty() ? nullptr : node;
}

TiXmlElement* AppendXmlElement(TiXmlNode& parent, const std::string& name)
{
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

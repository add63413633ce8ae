/*
 * Wraps TinyXML nodes in handles that keep two pointers: the node referred to and, apart from it,
 * the node owned. Navigation makes handles that own nothing, while appending moves a node from its
 * handle to the tree.
 */
#include "corelane/xml/BXmlNode.h"

#include "corelane/strings/CStrings.h"
#include "corelane/system/MessageBoxes.h"
#include "corelane/xml/BXmlElement.h"
#include "corelane/xml/XmlPath.h"

#include <tinyxml.h>

BXmlNode::BXmlNode() = default;

BXmlNode::BXmlNode(TiXmlNode* node) : m_node(node) {}

BXmlNode::BXmlNode(const BXmlNode& other) : m_node(other.m_node) {}

BXmlNode::BXmlNode(BXmlNode&& other) noexcept = default;

BXmlNode& BXmlNode::operator=(const BXmlNode& other)
{
    m_node = other.m_node;
    return *this;
}

BXmlNode& BXmlNode::operator=(BXmlNode&& other) noexcept
{
    // Ownership changes only when `other` owns a node. An owner that is assigned its own
    // `FirstChild().ToElement()` therefore keeps the old node, and with it the child, alive.
    if (other.m_owned)
        m_owned = std::move(other.m_owned);
    m_node = other.m_node;
    return *this;
}

BXmlNode::~BXmlNode() = default;

bool BXmlNode::operator==(const BXmlNode&) const
{
    WarningBox(nullptr, L"Operator '==' could not be used by BXmlNode");
    return false;
}

TiXmlNode* BXmlNode::_Node() const
{
    return m_node;
}

void BXmlNode::_Own(std::unique_ptr<TiXmlNode> node)
{
    m_owned = std::move(node);
    m_node = m_owned.get();
}

bool BXmlNode::IsValid() const
{
    return m_node != nullptr;
}

BString BXmlNode::Name() const
{
    return m_node ? BString::FromUTF8(m_node->Value(), -1) : BString();
}

bool BXmlNode::AppendChild(BXmlNode& child)
{
    // The last test turns away a copy, a node already in a tree and an owner that now refers to
    // another node.
    if (!m_node || !child.m_node || child.m_node != child.m_owned.get())
        return false;

    m_node->LinkEndChild(child.m_owned.release());
    return true;
}

bool BXmlNode::RemoveChild(BXmlNode& child)
{
    if (!m_node || !child.m_node)
        return true;

    // TinyXML asserts on a node that is another's child.
    if (child.m_node->Parent() != m_node || !m_node->RemoveChild(child.m_node))
        return false;

    // Other handles on the deleted node are not reset and must no longer be used.
    child.m_node = nullptr;
    return true;
}

bool BXmlNode::ReplaceChild(BXmlNode& oldChild, const BXmlNode& newChild)
{
    // TinyXML puts in a clone, so `newChild` keeps its own node and does not refer to the one in
    // the tree.
    if (!m_node || !oldChild.m_node || !newChild.m_node || !m_node->ReplaceChild(oldChild.m_node, *newChild.m_node))
        return false;

    oldChild.m_node = nullptr;
    return true;
}

void BXmlNode::ClearAll()
{
    if (m_node)
        m_node->Clear();
}

BXmlNode BXmlNode::FirstChild() const
{
    return BXmlNode(m_node ? m_node->FirstChild() : nullptr);
}

BXmlNode BXmlNode::NextSibling() const
{
    return BXmlNode(m_node ? m_node->NextSibling() : nullptr);
}

BXmlElement BXmlNode::ToElement() const
{
    return BXmlElement(m_node ? m_node->ToElement() : nullptr);
}

BXmlText BXmlNode::ToText() const
{
    return BXmlText(m_node ? m_node->ToText() : nullptr);
}

BXmlNode BXmlNode::SelectSingleNode(const wchar_t* path) const
{
    // A null path or one with a leading slash, such as "/A", gives a null handle.
    const bool isRelative = path && *path != L'/';
    return BXmlNode(isRelative ? FollowXmlPath(m_node, SplitXmlPath(path)) : nullptr);
}

BXmlText::BXmlText(TiXmlText* text) : BXmlNode(text) {}

BString BXmlText::GetValue() const
{
    return Name();
}

wchar_t* BXmlText::GetValue(wchar_t* out, int outSize) const
{
    // `out` is emptied before the handle is tested, so a null handle leaves "" there and no old
    // text.
    if (!out)
        return nullptr;

    *out = L'\0';
    return IsValid() ? UTF8ToWide(_Node()->Value(), out, outSize) : nullptr;
}

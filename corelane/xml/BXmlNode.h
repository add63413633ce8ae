#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <memory>

class BXmlElement;
class BXmlText;
class TiXmlNode;
class TiXmlText;

/// A handle on a node of an XML tree, or on none. It must not outlive the tree. Navigating from a null handle gives
/// null handles and default values, so a chain of steps needs only one test, at its end.
///
/// Only a newly made `BXmlElement` owns its node, until `AppendChild` hands it to a tree. A copy never owns;
/// a move passes ownership on.
class CORELANE_API BXmlNode
{
public:
    BXmlNode(const BXmlNode& other);
    BXmlNode(BXmlNode&& other) noexcept;
    BXmlNode& operator=(const BXmlNode& other);
    BXmlNode& operator=(BXmlNode&& other) noexcept;
    virtual ~BXmlNode();

    bool IsValid() const;

    /// The tag of an element; for a text node, its content.
    BString Name() const;

    /// Takes over the node that `child` owns as the last child; `child` still refers to it afterwards.
    /// False for a null handle, and for a node that belongs to a tree or to another handle.
    bool AppendChild(BXmlNode& child);

    /// Deletes the child and makes its handle null. True also when either handle is null.
    bool RemoveChild(BXmlNode& child);

    /// Puts a copy of `newChild` in the place of `oldChild`, whose node is deleted and whose handle becomes null.
    bool ReplaceChild(BXmlNode& oldChild, const BXmlNode& newChild);

    /// Deletes all children.
    void ClearAll();

    BXmlNode FirstChild() const;
    BXmlNode NextSibling() const;

    /// Null when the node is of another kind.
    BXmlElement ToElement() const;
    BXmlText ToText() const;

    /// Follows a relative path such as "Glyph/Contour", taking the first match at each level.
    BXmlNode SelectSingleNode(const wchar_t* path) const;

protected:
    BXmlNode();
    explicit BXmlNode(TiXmlNode* node);

    /// Handles cannot be compared: this shows a warning and is false.
    bool operator==(const BXmlNode& other) const;

    TiXmlNode* _Node() const;

    /// Refers to and owns `node`, in place of any node owned so far.
    void _Own(std::unique_ptr<TiXmlNode> node);

private:
    friend class BXmlDocument;

    // Kept apart, so that an owner which is assigned one of its own descendants does not delete it.
    std::unique_ptr<TiXmlNode> m_owned;
    TiXmlNode* m_node = nullptr;
};

/// A handle on a text node.
class CORELANE_API BXmlText : public BXmlNode
{
public:
    BString GetValue() const;

    /// The text in `out`, which holds `outSize` units (below 1: as many as it takes). Null for a null handle.
    wchar_t* GetValue(wchar_t* out, int outSize) const;

protected:
    explicit BXmlText(TiXmlText* text);

private:
    friend class BXmlNode;
};

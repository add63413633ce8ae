#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"
#include "corelane/xml/BXmlNode.h"

class TiXmlElement;

/// A handle on an XML element. Narrow names and values are UTF-8. Setting anything on a null handle does nothing.
class CORELANE_API BXmlElement : public BXmlNode
{
public:
    BXmlElement();

    /// A new element, owned until it is appended to a tree. An empty name gives a null handle.
    explicit BXmlElement(const wchar_t* name);
    explicit BXmlElement(const char* name);

    /// Starts over with a new element, as the constructors do.
    void CreateNew(const wchar_t* name);
    void CreateNew(const char* name);

    /// Null when the attribute is missing or empty.
    BString GetAttribute(const wchar_t* name) const;
    BString GetAttribString(const wchar_t* name) const;

    /// The value in `out`, which holds `outSize` units (below 1: as many as it takes); "" when missing. Returns `out`.
    wchar_t* GetAttribute(const wchar_t* name, wchar_t* out, int outSize) const;

    /// The tree's own text, valid until the attribute changes; null when missing.
    const char* GetAttribUTF(const char* name) const;

    /// `def` when the attribute is missing or empty. A value is true when it starts with one of "Yy1Tt".
    int GetAttribInt(const wchar_t* name, int def = 0) const;
    double GetAttribDouble(const wchar_t* name, double def = 0) const;
    bool GetAttribBool(const wchar_t* name, bool def = false) const;

    void SetAttribute(const wchar_t* name, const wchar_t* value);
    void SetAttribute(const char* name, const char* value);
    void SetAttribute(const wchar_t* name, int value);
    void SetAttribute(const wchar_t* name, bool value);

    /// The text of the first child; null unless that child is a text node.
    BString GetInnerText() const;

    /// Appends a text node. The children that are there already stay.
    void SetInnerText(const wchar_t* text);

    /// Creates what is missing of a path such as "A/B" below this element, and returns its first element, A.
    /// A path with an empty name in it gives a null handle and creates nothing.
    BXmlElement EnsureElementPath(const wchar_t* path);

    /// The same, but returns the last element, B.
    BXmlElement EnsureElemPathReturnEnd(const wchar_t* path);

protected:
    explicit BXmlElement(TiXmlElement* element);

private:
    friend class BXmlDocument;
    friend class BXmlNode;

    TiXmlElement* _Element() const;
};

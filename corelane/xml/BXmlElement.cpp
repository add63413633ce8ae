/*
 * Reads and writes elements through handles. The wide-character methods convert names to UTF-8
 * before they reach the tree, numbers and flags pass through text, and the path methods share one
 * helper that creates what is missing.
 */
#include "corelane/xml/BXmlElement.h"

#include "corelane/strings/CStrings.h"
#include "corelane/xml/XmlPath.h"

#include <tinyxml.h>

namespace
{

/// The last element of the path, which is created as far as it is missing; null when there are no names.
TiXmlElement* EnsureElements(TiXmlElement* element, std::span<const std::string> names)
{
    // Without names there is no last element, so the result is null and not the starting element.
    if (!element || names.empty())
        return nullptr;

    for (const std::string& name : names)
    {
        // Text and comments are skipped, and the first element of that name is reused. Below an
        // element that holds only an empty A, "A/B/C" keeps A and appends B to it, then C to B.
        TiXmlElement* child = element->FirstChildElement(name);
        element = child ? child : AppendXmlElement(*element, name);
    }
    return element;
}

} // namespace

BXmlElement::BXmlElement() = default;

BXmlElement::BXmlElement(const wchar_t* name)
{
    CreateNew(name);
}

BXmlElement::BXmlElement(const char* name)
{
    CreateNew(name);
}

BXmlElement::BXmlElement(TiXmlElement* element) : BXmlNode(element) {}

TiXmlElement* BXmlElement::_Element() const
{
    return IsValid() ? _Node()->ToElement() : nullptr;
}

void BXmlElement::CreateNew(const wchar_t* name)
{
    CreateNew(ToXmlText(name).c_str());
}

void BXmlElement::CreateNew(const char* name)
{
    // An empty name also drops the element owned so far.
    _Own(name && *name ? std::make_unique<TiXmlElement>(name) : nullptr);
}

const char* BXmlElement::GetAttribUTF(const char* name) const
{
    const TiXmlElement* element = _Element();
    return element && name ? element->Attribute(name) : nullptr;
}

BString BXmlElement::GetAttribute(const wchar_t* name) const
{
    return BString::FromUTF8(GetAttribUTF(ToXmlText(name).c_str()), -1);
}

BString BXmlElement::GetAttribString(const wchar_t* name) const
{
    return GetAttribute(name);
}

wchar_t* BXmlElement::GetAttribute(const wchar_t* name, wchar_t* out, int outSize) const
{
    return out ? UTF8ToWide(GetAttribUTF(ToXmlText(name).c_str()), out, outSize) : nullptr;
}

int BXmlElement::GetAttribInt(const wchar_t* name, int def) const
{
    return GetAttribute(name).ToInt(def);
}

double BXmlElement::GetAttribDouble(const wchar_t* name, double def) const
{
    return GetAttribute(name).ToDouble(def);
}

bool BXmlElement::GetAttribBool(const wchar_t* name, bool def) const
{
    return GetAttribute(name).ToBool(def);
}

void BXmlElement::SetAttribute(const char* name, const char* value)
{
    // A nameless attribute would make the saved file unreadable.
    TiXmlElement* element = _Element();
    if (element && name && *name)
        element->SetAttribute(name, value ? value : "");
}

void BXmlElement::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    SetAttribute(ToXmlText(name).c_str(), ToXmlText(value).c_str());
}

void BXmlElement::SetAttribute(const wchar_t* name, int value)
{
    SetAttribute(name, std::to_wstring(value).c_str());
}

void BXmlElement::SetAttribute(const wchar_t* name, bool value)
{
    // `GetAttribBool` tells these two apart by their first letter.
    SetAttribute(name, value ? L"true" : L"false");
}

BString BXmlElement::GetInnerText() const
{
    // Each step passes a null handle on, so an element without children needs no test.
    return FirstChild().ToText().GetValue();
}

void BXmlElement::SetInnerText(const wchar_t* text)
{
    if (IsValid() && text && *text)
        _Node()->LinkEndChild(new TiXmlText(ToXmlText(text)));
}

BXmlElement BXmlElement::EnsureElementPath(const wchar_t* path)
{
    const auto names = SplitXmlPath(path);
    // The helper runs first and its result is the test: when it is not null, this handle has an
    // element and `names` has a front. For "A/B" it returns B, so A is looked up again by the same
    // rule that found or made it.
    return BXmlElement(EnsureElements(_Element(), names) ? _Node()->FirstChildElement(names.front()) : nullptr);
}

BXmlElement BXmlElement::EnsureElemPathReturnEnd(const wchar_t* path)
{
    return BXmlElement(EnsureElements(_Element(), SplitXmlPath(path)));
}

#pragma once

#include <span>
#include <string>
#include <vector>

class TiXmlElement;
class TiXmlNode;

/// The null-safe UTF-8 form in which the tree holds a name or a value.
std::string ToXmlText(const wchar_t* text);

/// The names of a path such as "/Glyphs/Glyph" in UTF-8, ignoring one slash at either end. No names at all when one
/// of them is empty: no element is called so, and one that was could not be read back.
std::vector<std::string> SplitXmlPath(const wchar_t* path);

/// Descends from `node` to the first child of any kind with each name in turn. Null when one is missing, and when
/// there are no names.
TiXmlNode* FollowXmlPath(TiXmlNode* node, std::span<const std::string> names);

/// Appends a new, empty element and returns it.
TiXmlElement* AppendXmlElement(TiXmlNode& parent, const std::string& name);

#pragma once

#include "corelane/strings/BStrArray.h"

#include <string>
#include <vector>

/// The text with the first `from` in it changed. Throws when there is none.
inline std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    return text.replace(text.find(from), from.size(), to);
}

inline std::vector<std::wstring> TextsOf(const BStrArray& array)
{
    std::vector<std::wstring> texts;
    for (const BString& text : array)
        texts.emplace_back(text.View());
    return texts;
}

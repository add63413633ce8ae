#pragma once

#include "corelane/strings/BStrArray.h"

#include <string>

/// A string as UTF-8 for comparing, in a form that tells null from "".
inline std::string Shown(const BString& text)
{
    return text.GetString() ? std::string(text.ToUTF8().View()) : "<null>";
}

inline std::string Shown(const BAnsiStr& text)
{
    return text.GetString() ? text.GetString() : "<null>";
}

/// Each element in brackets.
inline std::string Shown(const BStrArray& list)
{
    std::string shown;
    for (const BString& item : list)
        shown += '[' + Shown(item) + ']';
    return shown;
}

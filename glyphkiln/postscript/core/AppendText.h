#pragma once

#include "glyphkiln/support/NumberText.h"

#include <string>
#include <string_view>

/// Appends texts as they are and whole numbers in decimal.
template <typename... Parts>
void AppendText(std::string& out, const Parts&... parts)
{
    const auto append = [&out]<typename Part>(const Part& part) {
        if constexpr (std::integral<Part>)
            AppendNumber(out, part);
        else
            out += std::string_view(part);
    };
    (append(parts), ...);
}

/// The text as a file in text mode stores it: with a carriage return before every line feed.
inline std::string WithCrLf(std::string_view text)
{
    std::string stored;
    stored.reserve(text.size() + text.size() / 8);
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
        AppendText(stored, text.substr(0, end), "\r\n");
    stored += text;
    return stored;
}

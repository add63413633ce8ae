#include "corelane/xml/XmlNesting.h"

#include <algorithm>

namespace
{

/// Leaves what follows the first `end`; nothing when there is none.
void SkipPast(std::string_view& text, std::string_view end)
{
    const size_t found = text.find(end);
    text.remove_prefix(found == text.npos ? text.size() : found + end.size());
}

/// Skips the rest of a start tag, whose attribute values may hold ">". False when the tag closes itself.
bool SkipStartTag(std::string_view& text)
{
    for (char previous = '\0'; !text.empty();)
    {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '>')
            return previous != '/';
        if (c == '"' || c == '\'')
            SkipPast(text, {&c, 1});
        previous = c;
    }
    return true;
}

} // namespace

int MeasureXmlNesting(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    for (SkipPast(text, "<"); !text.empty(); SkipPast(text, "<"))
    {
        if (text.starts_with("!--"))
            SkipPast(text, "-->");
        else if (text.starts_with("![CDATA["))
            SkipPast(text, "]]>");
        else if (text.starts_with('!') || text.starts_with('?'))
            SkipPast(text, ">");
        else if (text.starts_with('/'))
            depth = std::max(depth - 1, 0);
        else if (SkipStartTag(text))
            deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

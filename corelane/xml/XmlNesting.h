#pragma once

#include <string_view>

/// How many elements of an XML text are open at its deepest point. The text need not be well-formed.
int MeasureXmlNesting(std::string_view text);

/*
 * Builds a `FontError` from a format and its arguments.
 */
#include "glyphkiln/support/FontError.h"

#include <array>
#include <cstdarg>
#include <cstdio>

FontError FontError::Format(const wchar_t* format, ...)
{
    std::array<wchar_t, 4096> message{};
    va_list arguments;
    va_start(arguments, format);
    // The last element stays zero, so a message cut at 4095 characters still ends properly.
    _vsnwprintf(message.data(), message.size() - 1, format, arguments);
    va_end(arguments);
    return FontError(message.data());
}

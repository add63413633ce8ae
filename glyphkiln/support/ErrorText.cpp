/*
 * Copies a message into a fixed buffer, cut to leave room for the terminator, either as wide text
 * or converted to the ANSI code page.
 */
#include "glyphkiln/support/ErrorText.h"

#include <windows.h>

#include <string_view>

namespace
{
std::wstring_view Cut(std::wstring_view text, std::size_t length)
{
    if (text.size() <= length)
        return text;
    // A cut right after a high surrogate would leave half a pair, so that half goes too.
    return text.substr(0, length > 0 && IS_HIGH_SURROGATE(text[length - 1]) ? length - 1 : length);
}

std::size_t ToAnsi(std::wstring_view text, char* buffer, std::size_t capacity)
{
    return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer,
                               static_cast<int>(capacity), nullptr, nullptr);
}
} // namespace

void CopyErrorText(wchar_t* buffer, const wchar_t* message, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const std::wstring_view text = Cut(message ? message : L"", capacity - 1);
    // `move` allows the message to lie in the buffer itself.
    std::char_traits<wchar_t>::move(buffer, text.data(), text.size());
    buffer[text.size()] = L'\0';
}

void CopyErrorText(char* buffer, const wchar_t* message, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const std::size_t maxLength = capacity - 1;
    std::wstring_view text = Cut(message ? message : L"", maxLength);
    // A character can take several bytes, so the text is shortened until its converted size fits:
    // three characters of two bytes each lose one when the limit is 5.
    while (ToAnsi(text, nullptr, 0) > maxLength)
        text = Cut(text, text.size() - 1);
    buffer[ToAnsi(text, buffer, maxLength)] = '\0';
}

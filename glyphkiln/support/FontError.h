#pragma once

#include <exception>
#include <string>
#include <utility>

/// A failure on its way to the exported boundary, where it becomes `false` and the host's error text.
/// It must not unwind through FreeType or a window procedure.
class FontError : public std::exception
{
public:
    explicit FontError(std::wstring message) : m_message(std::move(message)) {}

    /// A message after the Windows rules: "%s" takes a wide text and "%S" a narrow one. Pass pointers, not objects.
    static FontError Format(const wchar_t* format, ...);

    const wchar_t* Message() const { return m_message.c_str(); }
    const char* what() const noexcept override { return "font error"; }

private:
    std::wstring m_message;
};

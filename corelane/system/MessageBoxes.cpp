#include "corelane/system/MessageBoxes.h"

#include "corelane/strings/CodePages.h"
#include "corelane/strings/TextAlgorithms.h"
#include "corelane/system/Application.h"

namespace
{
constexpr UINT kWarningStyle = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kInfoStyle = MB_OK | MB_ICONINFORMATION;

int ShowBox(HWND owner, const std::wstring& text, UINT style)
{
    return MessageBoxW(owner ? owner : BxGetTopMainWnd(), text.c_str(), GetAppTitle(), style);
}

int ShowBox(HWND owner, const std::string& text, UINT style)
{
    const std::string title = strings::Convert(GetAppTitle());
    return MessageBoxA(owner ? owner : BxGetTopMainWnd(), text.c_str(), title.c_str(), style);
}

void PrintLine(const std::string& text)
{
    std::puts(text.c_str());
    std::fflush(stdout);
}

// Wide output would stop at the first character that the C run-time's locale lacks.
void PrintLine(const std::wstring& text)
{
    PrintLine(strings::Convert(text));
}

template <typename Char>
void Notify(HWND owner, UINT style, const Char* format, va_list arguments)
{
    const auto text = strings::FormatList(strings::kFormatCapacity, format, arguments);
    if (BxIsAppConsole())
        PrintLine(text);
    else
        ShowBox(owner, text, style);
}

int Ask(HWND owner, UINT buttons, int consoleAnswer, const wchar_t* format, va_list arguments)
{
    if (BxIsAppConsole())
        return consoleAnswer;
    return ShowBox(owner, strings::FormatList(strings::kFormatCapacity, format, arguments), buttons | MB_ICONQUESTION);
}
} // namespace

void ErrMsg(HWND owner, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kWarningStyle, format, arguments);
    va_end(arguments);
}

void ErrMsg(HWND owner, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kWarningStyle, format, arguments);
    va_end(arguments);
}

void WarningBox(HWND owner, const wchar_t* format, ...)
{
    if (strings::IsEmpty(format))
        return;
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kWarningStyle, format, arguments);
    va_end(arguments);
}

void WarningBox(HWND owner, const char* format, ...)
{
    if (strings::IsEmpty(format))
        return;
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kWarningStyle, format, arguments);
    va_end(arguments);
}

void InfoBox(HWND owner, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kInfoStyle, format, arguments);
    va_end(arguments);
}

void InfoBox(HWND owner, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Notify(owner, kInfoStyle, format, arguments);
    va_end(arguments);
}

bool ConfirmBox(HWND owner, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int answer = Ask(owner, MB_YESNO, IDYES, format, arguments);
    va_end(arguments);
    return answer == IDYES;
}

int ConfirmBox2(HWND owner, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int answer = Ask(owner, MB_YESNOCANCEL, 0, format, arguments);
    va_end(arguments);
    return answer;
}

#include "viewbrace/framework/WheelScrollLines.h"

#include <cwchar>
#include <optional>
#include <windows.h>

namespace
{
constexpr int kDefaultLines = 3;
constexpr DWORD kMaxSettingBytes = 128;
constexpr int kWindowsWithWheelParameter = 4;

/// Before the system knew the wheel, its driver kept a window to be asked.
std::optional<int> LinesOfWheelDriver()
{
    const UINT question = RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
    const HWND driver = FindWindowW(L"MouseZ", L"Magellan MSWHEEL");
    if (!question || !driver)
        return std::nullopt;
    return static_cast<int>(SendMessageW(driver, question, 0, 0));
}

int LinesOfSystemParameter()
{
    int lines = kDefaultLines;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}

int LinesOfRegistry()
{
    wchar_t text[kMaxSettingBytes / sizeof(wchar_t)] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"WheelScrollLines", RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return kDefaultLines;
    // Read as unsigned, since page scrolling is stored both as "-1" and as "4294967295".
    return static_cast<int>(std::wcstoul(text, nullptr, 10));
}

int ReadWheelScrollLines()
{
    if (const std::optional<int> lines = LinesOfWheelDriver())
        return *lines;
    const int majorVersion = LOBYTE(GetVersion());
    return majorVersion == kWindowsWithWheelParameter ? LinesOfSystemParameter() : LinesOfRegistry();
}
} // namespace

int QueryWheelScrollLines()
{
    static const int lines = ReadWheelScrollLines();
    return lines;
}

#include "corelane/system/Application.h"

#include "corelane/strings/BString.h"
#include "corelane/strings/TextAlgorithms.h"

namespace
{
constexpr std::size_t kTitleCapacity = 256;

struct Settings
{
    HWND mainWnd = nullptr;
    wchar_t title[kTitleCapacity] = L"Norvale Application";
    BString name;
    bool console = false;
};

constinit Settings settings;
} // namespace

void SetAppTitle(HWND mainWnd, const wchar_t* title)
{
    settings.mainWnd = mainWnd;
    strings::CopyCut(strings::View(title), settings.title, kTitleCapacity);
}

const wchar_t* GetAppTitle()
{
    return settings.title;
}

void BxSetMainWnd(HWND mainWnd)
{
    settings.mainWnd = mainWnd;
}

HWND BxGetMainWnd()
{
    return settings.mainWnd;
}

HWND BxGetTopMainWnd()
{
    if (!settings.mainWnd)
        return nullptr;
    const HWND child = GetTopWindow(settings.mainWnd);
    return child ? child : settings.mainWnd;
}

void SetAppName(const wchar_t* name)
{
    settings.name = name;
}

const wchar_t* GetAppName()
{
    return settings.name;
}

void BxSetAppConsole(bool console)
{
    settings.console = console;
}

bool BxIsAppConsole()
{
    return settings.console;
}

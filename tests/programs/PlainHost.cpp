// A host that is built without any of our own macros and options. It fails to compile or to link when a macro of the
// system's headers renames or swallows something in the public ones.

#ifdef SYSTEM_HEADERS_FIRST
#include <windows.h>
#include <windowsx.h>
#endif

#include "corelane/Corelane.h"
#include "glyphkiln/Glyphkiln.h"
#include "viewbrace/Viewbrace.h"

#include <shlwapi.h>
#include <windowsx.h>

namespace
{
class Service : public BNtService
{
public:
    bool RunsItsWorker() { return StartServiceW() && WaitForSingleObject(m_workerThread, INFINITE) == WAIT_OBJECT_0; }
};

bool UsesCorelane()
{
    char time[kTimeTextCapacity];
    const UniqueFont font(BFontUtil::CreateFontW(L"Arial", 10, nullptr));
    return font && *GetTimeString(time, _time64(nullptr)) && Service().RunsItsWorker();
}

bool UsesGlyphkiln()
{
    const bool started = InitGlyphkiln();
    DestroyGlyphkiln();
    return started;
}

bool UsesViewbrace()
{
    BClipboard::ReleaseObject(BClipboard::GetObjectW(CF_TEXT));
    BScrollWnd window;
    window.SetScrollSizes(MM_TEXT, CSize(10, 10));
    return window.Subclass(CreateWindow(TEXT("Static"), nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
}
} // namespace

int main()
{
    return UsesCorelane() && UsesGlyphkiln() && UsesViewbrace() ? 0 : 1;
}

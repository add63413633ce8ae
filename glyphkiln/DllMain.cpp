#include <windows.h>

// The engine starts in InitGlyphkiln, not here, where the loader lock is held.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

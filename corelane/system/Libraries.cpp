#include "corelane/system/Libraries.h"

#include <windows.h>

void* BxLoadLib(const wchar_t* path)
{
    return LoadLibraryW(path);
}

void* BxGetFuncAddr(void* module, const char* name)
{
    // To the system a null module means the executable, which is not what a failed load stands for.
    return module ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)) : nullptr;
}

void BxFreeLib(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}

#include "viewbrace/framework/ExtensionModule.h"

#include <new>
#include <optional>

namespace
{
AFX_EXTENSION_MODULE extensionModule;
std::optional<CDynLinkLibrary> library;

bool StartLibrary(HINSTANCE instance)
{
    if (!AfxInitExtensionModule(extensionModule, instance))
        return false;
    try
    {
        library.emplace(extensionModule);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        return StartLibrary(instance);
    if (reason == DLL_PROCESS_DETACH)
    {
        library.reset();
        AfxTermExtensionModule(extensionModule);
    }
    return TRUE;
}

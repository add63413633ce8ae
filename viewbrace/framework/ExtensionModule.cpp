/*
 * Keeps a list of extension module records and searches the program and then those modules for
 * resources. A `CDynLinkLibrary` enters its record, and its destructor or `AfxTermExtensionModule`
 * takes it out. The list holds addresses, so a record must stay in place while it is linked.
 */
#include "viewbrace/framework/ExtensionModule.h"

#include "viewbrace/framework/Modules.h"

namespace
{
std::vector<const AFX_EXTENSION_MODULE*>& LinkedModules()
{
    // Made on the first call, so static objects in other sources can use the list while they are
    // being constructed.
    static std::vector<const AFX_EXTENSION_MODULE*> modules;
    return modules;
}
} // namespace

std::vector<HMODULE> SearchedModules()
{
    std::vector<HMODULE> handles{GetModuleHandleW(nullptr)};
    for (const AFX_EXTENSION_MODULE* module : LinkedModules())
        handles.push_back(module->hModule);
    return handles;
}

HMODULE ModuleHolding(const void* object)
{
    HMODULE module = nullptr;
    // With the address flag the name parameter is any address inside the image. The reference
    // count stays as it is, so the caller must not free the handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const wchar_t*>(object), &module);
    return module;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE instance)
{
    if (!instance || (module.hModule && module.hModule != instance))
        return FALSE;
    module.hModule = instance;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module)
{
    // Erasing an address that is no longer listed does nothing, so this and the destructor of
    // `CDynLinkLibrary` may run in either order.
    std::erase(LinkedModules(), &module);
    module = {};
}

CDynLinkLibrary::CDynLinkLibrary(const AFX_EXTENSION_MODULE& module) : m_module(module)
{
    LinkedModules().push_back(&module);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::erase(LinkedModules(), &m_module);
}

HMODULE AfxFindResourceHandle(const wchar_t* name, const wchar_t* type)
{
    for (const HMODULE module : SearchedModules())
        if (FindResourceW(module, name, type))
            return module;
    return nullptr;
}

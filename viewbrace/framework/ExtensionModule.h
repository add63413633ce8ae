#pragma once

// How a DLL lets the framework find its classes and resources. Its DllMain calls `AfxInitExtensionModule` and makes a
// `CDynLinkLibrary` when it is loaded, and calls `AfxTermExtensionModule` when it is unloaded.

#include "viewbrace/Export.h"

#include <windows.h>

/// The DLL's own record, a static of it.
struct AFX_EXTENSION_MODULE
{
    HMODULE hModule = nullptr;
};

/// False for a null instance, and for a record that already serves another module.
VIEWBRACE_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE instance);

/// Takes the module out of the searches and frees its record.
VIEWBRACE_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module);

/// Keeps an initialised module in the searches, until the module or this object ends.
class VIEWBRACE_API CDynLinkLibrary
{
public:
    explicit CDynLinkLibrary(const AFX_EXTENSION_MODULE& module);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
    ~CDynLinkLibrary();

private:
    const AFX_EXTENSION_MODULE& m_module;
};

/// The program, or else the first extension module, that has the resource; null when none has it.
VIEWBRACE_API HMODULE AfxFindResourceHandle(const wchar_t* name, const wchar_t* type);

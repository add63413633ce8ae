#include "viewbrace/framework/CObject.h"

#include "viewbrace/framework/Modules.h"

#include <vector>

namespace
{
// Made on first use, because classes enter themselves while the statics are being initialised.
std::vector<const CRuntimeClass*>& LoadedClasses()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}
} // namespace

CRuntimeClass::CRuntimeClass(const char* name, const CRuntimeClass* base, Factory factory)
    : m_name(name), m_base(base), m_factory(factory)
{
    LoadedClasses().push_back(this);
}

CRuntimeClass::~CRuntimeClass()
{
    std::erase(LoadedClasses(), this);
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    for (const HMODULE module : SearchedModules())
        for (const CRuntimeClass* candidate : LoadedClasses())
            if (candidate->m_name == name && ModuleHolding(candidate) == module)
                return candidate;
    return nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    return this == base || (m_base && m_base->IsDerivedFrom(base));
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_factory ? m_factory() : nullptr;
}

IMPLEMENT_RUNTIME_CLASS(CObject, nullptr, nullptr)

CObject::CObject() = default;

CObject::~CObject() = default;

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

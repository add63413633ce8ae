#pragma once

#include "viewbrace/Export.h"

#include <string_view>

class CObject;

/// Describes a class at run time. The IMPLEMENT_ macros below make one for each class.
class VIEWBRACE_API CRuntimeClass
{
public:
    using Factory = CObject* (*)();

    CRuntimeClass(const char* name, const CRuntimeClass* base, Factory factory);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;
    ~CRuntimeClass();

    /// Looks among the classes of the program and of its extension modules; null when there is none.
    static const CRuntimeClass* FromName(std::string_view name);

    const char* GetName() const { return m_name; }

    /// True also for the class itself.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    /// A new object, which the caller deletes; null for a class without dynamic creation.
    CObject* CreateObject() const;

private:
    const char* m_name;
    const CRuntimeClass* m_base;
    Factory m_factory;
};

/// The root of the classes that have run-time class information.
class VIEWBRACE_API CObject
{
public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    CObject();
};

#define RUNTIME_CLASS(Class) (Class::GetThisClass())

/// The object as a `Class`; null when it is null or of another kind.
template <class Class>
Class* DynamicDowncast(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(Class)) ? static_cast<Class*>(object) : nullptr;
}

/// Opens the body of a class that has run-time class information. What follows it is public.
#define DECLARE_DYNAMIC(Class)                                                                                         \
public:                                                                                                                \
    static const CRuntimeClass* GetThisClass();                                                                        \
    const CRuntimeClass* GetRuntimeClass() const override;

/// The same with dynamic creation, by a default constructor that need not be public.
#define DECLARE_DYNCREATE(Class)                                                                                       \
    DECLARE_DYNAMIC(Class)                                                                                             \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIME_CLASS(Class, base, factory)                                                                  \
    static const CRuntimeClass kRuntimeClassOf##Class(#Class, base, factory);                                          \
    const CRuntimeClass* Class::GetThisClass()                                                                         \
    {                                                                                                                  \
        return &kRuntimeClassOf##Class;                                                                                \
    }                                                                                                                  \
    const CRuntimeClass* Class::GetRuntimeClass() const                                                                \
    {                                                                                                                  \
        return GetThisClass();                                                                                         \
    }

/// In the class's source file, to match its DECLARE_ macro.
#define IMPLEMENT_DYNAMIC(Class, Base) IMPLEMENT_RUNTIME_CLASS(Class, RUNTIME_CLASS(Base), nullptr)

#define IMPLEMENT_DYNCREATE(Class, Base)                                                                               \
    CObject* Class::CreateObject()                                                                                     \
    {                                                                                                                  \
        return new Class;                                                                                              \
    }                                                                                                                  \
    IMPLEMENT_RUNTIME_CLASS(Class, RUNTIME_CLASS(Base), Class::CreateObject)

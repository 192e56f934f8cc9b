// COM objects and counted references: thread models, the object root with its
// interface map, CComObject, CComPtr, CComQIPtr and CComBSTR.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <climits>
#include <new>

#include "framework/module_win32.h"

class CComSingleThreadModel {
public:
    static ULONG WINAPI Increment(LONG* value) { return ULONG(++*value); }
    static ULONG WINAPI Decrement(LONG* value) { return ULONG(--*value); }
};

// One interface-map row: the interface id and how to reach that face from the
// object. A row with a null id ends the map.
struct _ATL_INTMAP_ENTRY {
    const IID* piid;
    void* (*face)(void* object);
};

class CComObjectRootBase {
public:
    LONG m_dwRef = 0;

    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // Searches the map in order. IUnknown is answered by the first row's face.
    // The face handed out is AddRef'd.
    static HRESULT WINAPI InternalQueryInterface(void* object, const _ATL_INTMAP_ENTRY* entries, REFIID iid,
                                                 void** out);
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
public:
    ULONG InternalAddRef() { return ThreadModel::Increment(&m_dwRef); }
    ULONG InternalRelease() { return ThreadModel::Decrement(&m_dwRef); }
};

#define BEGIN_COM_MAP(theClass)                                                              \
public:                                                                                      \
    typedef theClass _ComMapClass;                                                           \
    HRESULT _InternalQueryInterface(REFIID iid, void** out)                                 \
    {                                                                                        \
        return InternalQueryInterface(this, _GetEntries(), iid, out);                        \
    }                                                                                        \
    static const _ATL_INTMAP_ENTRY* _GetEntries()                                            \
    {                                                                                        \
        static const _ATL_INTMAP_ENTRY entries[] = {

// The face of interface `face` answers queries for `iid`.
#define COM_INTERFACE_ENTRY_IID(iid, face)                                                  \
    {&(iid), [](void* object) -> void* {                                                     \
         return static_cast<face*>(static_cast<_ComMapClass*>(object));                      \
     }},

#define COM_INTERFACE_ENTRY(face) COM_INTERFACE_ENTRY_IID(__uuidof(face), face)

#define END_COM_MAP()      \
    {nullptr, nullptr}};   \
    return entries;        \
    }

// An object over a class T that has a COM map, counted by AddRef and Release;
// Release to 0 deletes it. It takes no module lock.
template <class T>
class CComObjectNoLock : public T {
public:
    CComObjectNoLock(void* = nullptr) {}
    // The count is pinned far from 0 while FinalRelease runs: a member that takes and
    // drops a reference to the dying object must not delete it a second time.
    virtual ~CComObjectNoLock()
    {
        this->m_dwRef = -(LONG_MAX / 2);
        this->FinalRelease();
    }

    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        ULONG count = this->InternalRelease();
        if (count == 0) delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return this->_InternalQueryInterface(iid, out); }
};

// A lock on the module for as long as it exists.
class CComModuleLock {
public:
    CComModuleLock() { _Module.Lock(); }
    ~CComModuleLock() { _Module.Unlock(); }
    CComModuleLock(const CComModuleLock&) = delete;
    CComModuleLock& operator=(const CComModuleLock&) = delete;
};

// The creatable object: as CComObjectNoLock, and it holds a lock on the module from
// construction to destruction. The lock is the first base, so it is given back only
// after the object's destruction, FinalRelease included, has run.
template <class T>
class CComObject : private CComModuleLock, public CComObjectNoLock<T> {
public:
    CComObject(void* = nullptr) {}

    // The new object has reference count 0.
    static HRESULT WINAPI CreateInstance(CComObject<T>** out)
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        auto* object = new (std::nothrow) CComObject<T>();
        if (!object) return E_OUTOFMEMORY;
        // FinalConstruct may hand out and drop references: keep the object alive meanwhile.
        object->InternalAddRef();
        HRESULT hr = object->FinalConstruct();
        object->InternalRelease();
        if (FAILED(hr)) {
            delete object;
            return hr;
        }
        *out = object;
        return S_OK;
    }
};

// A counted interface reference: released on destruction and on assignment.
template <class T>
class CComPtr {
public:
    T* p = nullptr;

    CComPtr() = default;
    CComPtr(std::nullptr_t) {}
    CComPtr(T* pointer) : p(pointer) { if (p) p->AddRef(); }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { if (p) p->Release(); }

    T* operator=(T* pointer)
    {
        if (pointer) pointer->AddRef();
        T* old = p;
        p = pointer;
        if (old) old->Release();
        return p;
    }
    T* operator=(const CComPtr& other) { return *this = other.p; }
    T* operator=(CComPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = p;
            p = other.p;
            other.p = nullptr;
            if (old) old->Release();
        }
        return p;
    }

    operator T*() const { return p; }
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    // For out-parameters: a reference still held is released first, not leaked.
    T** operator&()
    {
        Release();
        return &p;
    }
    bool operator!() const { return p == nullptr; }

    void Release()
    {
        T* old = p;
        p = nullptr;
        if (old) old->Release();
    }
    void Attach(T* pointer)
    {
        if (p) p->Release();
        p = pointer;
    }
    T* Detach()
    {
        T* pointer = p;
        p = nullptr;
        return pointer;
    }
    HRESULT CopyTo(T** out) const
    {
        if (!out) return E_POINTER;
        *out = p;
        if (p) p->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** out) const
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!p) return E_POINTER;
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out));
    }
    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        Release();
        return ::CoCreateInstance(clsid, outer, context, __uuidof(T), reinterpret_cast<void**>(&p));
    }
};

// A counted reference that queries for T when given another interface.
template <class T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T> {
public:
    CComQIPtr() = default;
    CComQIPtr(T* pointer) : CComPtr<T>(pointer) {}
    CComQIPtr(IUnknown* unknown) { if (unknown) unknown->QueryInterface(*piid, reinterpret_cast<void**>(&this->p)); }
    CComQIPtr(const CComQIPtr& other) : CComPtr<T>(other.p) {}
    T* operator=(T* pointer) { return CComPtr<T>::operator=(pointer); }
    T* operator=(IUnknown* unknown)
    {
        T* found = nullptr;
        if (unknown) unknown->QueryInterface(*piid, reinterpret_cast<void**>(&found));
        this->Attach(found);
        return this->p;
    }
    T* operator=(const CComQIPtr& other) { return CComPtr<T>::operator=(other.p); }
};

// An owned BSTR, freed with SysFreeString.
class CComBSTR {
public:
    BSTR m_str = nullptr;

    CComBSTR() = default;
    CComBSTR(LPCOLESTR text) : m_str(text ? ::SysAllocString(text) : nullptr) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
    ~CComBSTR() { ::SysFreeString(m_str); }
    CComBSTR& operator=(const CComBSTR& other)
    {
        if (this != &other) Attach(other.Copy());
        return *this;
    }
    CComBSTR& operator=(LPCOLESTR text)
    {
        Attach(text ? ::SysAllocString(text) : nullptr);
        return *this;
    }

    operator BSTR() const { return m_str; }
    // For out-parameters: the string must hold nothing yet.
    BSTR* operator&() { return &m_str; }
    bool operator!() const { return m_str == nullptr; }

    unsigned int Length() const { return ::SysStringLen(m_str); }
    BSTR Copy() const { return m_str ? ::SysAllocStringLen(m_str, ::SysStringLen(m_str)) : nullptr; }
    void Attach(BSTR text)
    {
        if (text == m_str) return;
        ::SysFreeString(m_str);
        m_str = text;
    }
    BSTR Detach()
    {
        BSTR text = m_str;
        m_str = nullptr;
        return text;
    }
};

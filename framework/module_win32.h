// The module object: the process-wide instance handle and the lock count that live
// COM objects hold. One global `_Module` exists, defined in this library.
#pragma once
#include <windows.h>

// Object-map entry. The programs built on this layer register no COM classes, so an
// entry carries only its class id and a map is terminated by an entry with none.
struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
};

class CComModule {
public:
    // Keeps the instance handle; the object map and type library id are accepted and
    // not used (no class is registered, no type library is loaded).
    HRESULT Init(_ATL_OBJMAP_ENTRY* objectMap, HINSTANCE instance, const GUID* typeLibraryId = nullptr);
    void Term();

    LONG Lock();
    LONG Unlock();
    LONG GetLockCount();

    // The handle given to Init; before Init, the program's own module.
    HINSTANCE GetModuleInstance();

    HINSTANCE m_hInst = nullptr;
    LONG m_nLockCnt = 0;
};

extern CComModule _Module;

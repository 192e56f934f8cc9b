/*
 * Answers QueryInterface for classes with a COM map by a linear search of its rows.
 */
#include "framework/com_object_win32.h"

HRESULT WINAPI CComObjectRootBase::InternalQueryInterface(void* object, const _ATL_INTMAP_ENTRY* entries, REFIID iid,
                                                          void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    const _ATL_INTMAP_ENTRY* found = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
        // COM requires one stable IUnknown pointer per object, so the same row is used each time.
        // An empty map has only the end row, which the check below rejects.
        found = entries;
    } else {
        for (const _ATL_INTMAP_ENTRY* entry = entries; entry->piid; entry++) {
            if (IsEqualIID(iid, *entry->piid)) {
                found = entry;
                break;
            }
        }
    }
    if (!found || !found->piid) return E_NOINTERFACE;
    auto* face = static_cast<IUnknown*>(found->face(object));
    face->AddRef();
    *out = face;
    return S_OK;
}

/*
 * Keeps the instance handle and a plain lock counter in one global object.
 */
#include "framework/module_win32.h"

CComModule _Module;

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY*, HINSTANCE instance, const GUID*)
{
    m_hInst = instance;
    return S_OK;
}

void CComModule::Term()
{
    m_hInst = nullptr;
}

LONG CComModule::Lock()
{
    return ++m_nLockCnt;
}

LONG CComModule::Unlock()
{
    return --m_nLockCnt;
}

LONG CComModule::GetLockCount()
{
    return m_nLockCnt;
}

HINSTANCE CComModule::GetModuleInstance()
{
    // After Term the handle is null again, so this falls back as before Init.
    return m_hInst ? m_hInst : GetModuleHandleW(nullptr);
}

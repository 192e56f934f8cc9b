// The decoders' file extensions from the platform's codec registry, and the clips'
// from its media stack's.
#include <windows.h>
#include <wincodec.h>

#include <iterator>

#include "menu/browser/pictures/holders_win32.h"
#include "menu/browser/pictures/picture_extensions.h"

void AddCodecExtensions()
{
    ComHolder<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory.pointer))))
        return;
    ComHolder<IEnumUnknown> decoders;
    if (FAILED(factory.pointer->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                          &decoders.pointer)))
        return;
    for (;;) {
        ComHolder<IUnknown> component;
        ULONG fetched = 0;
        if (decoders.pointer->Next(1, &component.pointer, &fetched) != S_OK || fetched != 1) return;
        ComHolder<IWICBitmapCodecInfo> codec;
        if (FAILED(component.pointer->QueryInterface(IID_IWICBitmapCodecInfo,
                                                     reinterpret_cast<void**>(&codec.pointer))))
            continue;
        // A list longer than this is no list of extensions.
        wchar_t wideList[1024];
        UINT length = 0;
        if (FAILED(codec.pointer->GetFileExtensions(UINT(std::size(wideList)), wideList, &length))) continue;
        // In the ANSI code page, as the folder scan gives the names.
        char list[4 * std::size(wideList)];
        if (WideCharToMultiByte(CP_ACP, 0, wideList, -1, list, int(sizeof(list)), nullptr, nullptr) == 0) continue;
        AddPictureExtensions(list);
    }
}

// Media Foundation's handlers are keyed by extension (".mp4") and by MIME type
// ("video/mp4"); only the first kind names files. Wine 8.0 registers none, yet opens
// these through GStreamer, so they stand in where the key is missing or empty.
void AddMediaExtensions()
{
    HKEY handlers = nullptr;
    DWORD added = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows Media Foundation\\ByteStreamHandlers", 0,
                      KEY_READ, &handlers) == ERROR_SUCCESS) {
        char name[256];
        for (DWORD index = 0;; ++index) {
            DWORD length = DWORD(std::size(name));
            const LONG status = RegEnumKeyExA(handlers, index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_MORE_DATA) continue;
            if (status != ERROR_SUCCESS) break;
            if (name[0] != '.') continue;
            AddClipExtensions(name);
            ++added;
        }
        RegCloseKey(handlers);
    }
    if (added == 0) AddClipExtensions(".mpg;.mpeg;.mp4;.m4v;.avi");
}

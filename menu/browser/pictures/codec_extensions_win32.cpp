// The decoders' file extensions from the platform's codec registry.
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

// Decoding through the OLE picture loader, rendered by GDI into a 32-bit DIB section.
#include <windows.h>
#include <olectl.h>

#include <cstdio>

#include "menu/browser/bmp_header_check.h"
#include "menu/browser/texture_loader.h"
#include "menu/shell/menu_state.h"

namespace {

// Widest path the conversion holds, the terminating zero included.
constexpr int widePathUnits = 260;

char fullPath[directoryBufferSize];

struct PictureHolder {
    IPicture* picture = nullptr;
    ~PictureHolder()
    {
        if (picture) picture->Release();
    }
};

struct MemoryDcHolder {
    HDC dc;
    ~MemoryDcHolder()
    {
        if (dc) DeleteDC(dc);
    }
};

struct BitmapHolder {
    HBITMAP bitmap;
    ~BitmapHolder()
    {
        if (bitmap) DeleteObject(bitmap);
    }
};

// A bitmap cannot be deleted while a DC holds it: put the DC's own one back first.
struct SelectionHolder {
    HDC dc;
    HGDIOBJ previous;
    ~SelectionHolder() { SelectObject(dc, previous); }
};

HDC CreateScreenCompatibleDc()
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    return memory;
}

// The current directory, a backslash and the name. A path that does not fit would
// be cut to some other file's name, so it is refused.
bool FormFullPath(const char* name)
{
    const DWORD length = GetCurrentDirectoryA(directoryBufferSize, fullPath);
    if (length == 0 || length >= DWORD(directoryBufferSize)) return false;
    const int written = std::snprintf(fullPath + length, directoryBufferSize - length, "\\%s", name);
    return written >= 0 && DWORD(written) < directoryBufferSize - length;
}

}  // namespace

int32_t TextureLoader::LoadPicture(const char* name, Thumbnail& picture)
{
    const bool pathFits = FormFullPath(name);
    ClassifyPicture(name);
    if (canDecode == 1 && pathFits) return DecodePicture(fullPath, picture);
    return 0;
}

int32_t TextureLoader::DecodePicture(const char* path, Thumbnail& picture)
{
    wchar_t widePath[widePathUnits];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, widePathUnits) == 0) return 0;
    // The OLE loader trusts a BMP's headers and would read past the file's end.
    if (!PictureFileFitsItsHeader(widePath)) return 0;

    PictureHolder loaded;
    if (FAILED(OleLoadPicturePath(widePath, nullptr, 0, 0, IID_IPicture, reinterpret_cast<void**>(&loaded.picture))))
        return 0;

    MemoryDcHolder memory{CreateScreenCompatibleDc()};
    if (!memory.dc) return 0;

    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    if (FAILED(loaded.picture->get_Width(&himetricWidth)) || FAILED(loaded.picture->get_Height(&himetricHeight)))
        return 0;
    pictureWidth = MulDiv(himetricWidth, GetDeviceCaps(memory.dc, LOGPIXELSX), 2540);
    pictureHeight = MulDiv(himetricHeight, GetDeviceCaps(memory.dc, LOGPIXELSY), 2540);
    // Refused before anything is rendered: it would not fit imagePool.
    if (!FitsImagePool(pictureWidth, pictureHeight)) return 0;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pictureWidth;
    info.bmiHeader.biHeight = pictureHeight;  // positive: rows run bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHolder dib{CreateDIBSection(memory.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!dib.bitmap) return 0;

    {
        SelectionHolder selection{memory.dc, SelectObject(memory.dc, dib.bitmap)};
        // The negative source height draws the picture upright into the bottom-up rows.
        if (FAILED(loaded.picture->Render(memory.dc, 0, 0, pictureWidth, pictureHeight, 0, himetricHeight,
                                          himetricWidth, -himetricHeight, nullptr)))
            return 0;
        GdiFlush();  // GDI may still be drawing into the bits
    }

    // GDI leaves blue, green, red: exchange the first and third byte of every pixel.
    uint8_t* pixel = static_cast<uint8_t*>(bits);
    uint8_t* const end = pixel + size_t(pictureWidth) * size_t(pictureHeight) * 4;
    for (; pixel != end; pixel += 4) {
        const uint8_t blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }

    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.bitsPerPixel = 32;
    StorePixels(picture, static_cast<const uint8_t*>(bits));
    return 1;
}

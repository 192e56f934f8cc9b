// Decoding through the platform's imaging codec, and through the OLE picture loader,
// rendered by GDI into a 32-bit DIB section, whenever the codec cannot decode a file.
#include <windows.h>
#include <olectl.h>

#include <cstdio>

#include "menu/browser/bmp_header_check.h"
#include "menu/browser/decode_queue.h"
#include "menu/browser/texture_loader.h"
#include "menu/browser/wic_decode_win32.h"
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

// A picture loaded by the OLE picture loader and rendered by GDI into a 32-bit
// bottom-up DIB section: blue, green, red and a fourth byte per pixel.
struct OleRendering {
    PictureHolder loaded;
    MemoryDcHolder memory{nullptr};
    BitmapHolder dib{nullptr};
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// The path in UTF-16 from the ANSI code page, for a file that no loader need distrust;
// false when the path does not fit or the file is a BMP whose headers promise more
// than it holds (the platform's loaders trust them and would read past the file's end).
bool WidenCheckedPath(const char* path, wchar_t (&widePath)[widePathUnits])
{
    return MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, widePathUnits) != 0 &&
           PictureFileFitsItsHeader(widePath);
}

// Loads and renders the file; false when any step fails or the picture would not fit
// imagePool. width and height hold the size as soon as it is known.
bool RenderThroughOle(const wchar_t* widePath, OleRendering& rendering)
{
    // The loader only reads the path; its declaration lacks the const.
    if (FAILED(OleLoadPicturePath(const_cast<wchar_t*>(widePath), nullptr, 0, 0, IID_IPicture,
                                  reinterpret_cast<void**>(&rendering.loaded.picture))))
        return false;

    rendering.memory.dc = CreateScreenCompatibleDc();
    if (!rendering.memory.dc) return false;

    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    if (FAILED(rendering.loaded.picture->get_Width(&himetricWidth)) ||
        FAILED(rendering.loaded.picture->get_Height(&himetricHeight)))
        return false;
    rendering.width = MulDiv(himetricWidth, GetDeviceCaps(rendering.memory.dc, LOGPIXELSX), 2540);
    rendering.height = MulDiv(himetricHeight, GetDeviceCaps(rendering.memory.dc, LOGPIXELSY), 2540);
    // Refused before anything is rendered: it would not fit imagePool.
    if (!FitsImagePool(rendering.width, rendering.height)) return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rendering.width;
    info.bmiHeader.biHeight = rendering.height;  // positive: rows run bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    rendering.dib.bitmap = CreateDIBSection(rendering.memory.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!rendering.dib.bitmap) return false;

    SelectionHolder selection{rendering.memory.dc, SelectObject(rendering.memory.dc, rendering.dib.bitmap)};
    // The negative source height draws the picture upright into the bottom-up rows.
    if (FAILED(rendering.loaded.picture->Render(rendering.memory.dc, 0, 0, rendering.width, rendering.height, 0,
                                                 himetricHeight, himetricWidth, -himetricHeight, nullptr)))
        return false;
    GdiFlush();  // GDI may still be drawing into the bits
    rendering.bits = static_cast<uint8_t*>(bits);
    return true;
}

// The pixels of row `row` of the rendering at `columns` as red, green, blue and the
// fourth byte: GDI leaves blue, green, red, so the first and third byte are exchanged.
void ConvertOleSamples(const OleRendering& rendering, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx)
{
    const uint8_t* rowStart = rendering.bits + size_t(row) * size_t(rendering.width) * 4;
    for (const int32_t column : columns) {
        const uint8_t* pixel = rowStart + size_t(column) * 4;
        rgbx[0] = pixel[2];
        rgbx[1] = pixel[1];
        rgbx[2] = pixel[0];
        rgbx[3] = pixel[3];
        rgbx += 4;
    }
}

}  // namespace

int32_t TextureLoader::LoadPicture(const char* name, Thumbnail& picture)
{
    const bool pathFits = FormFullPath(name);
    ClassifyPicture(name);
    if (canDecode == 1 && pathFits) return DecodePicture(fullPath, picture);
    return 0;
}

int32_t TextureLoader::DecodePicture(const char* path, Thumbnail& picture, const std::function<bool()>& stillWanted)
{
    wchar_t widePath[widePathUnits];
    if (!WidenCheckedPath(path, widePath)) return 0;
    {
        // Closed before the fallback: the codec may hold the file unshared.
        WicPicture codec;
        if (OpenThroughWic(widePath, codec)) {
            // From the top row down, the order in which the codec delivers them. The
            // codec has decoded the whole frame once the first row is there.
            bool read = true;
            for (int32_t row = codec.height - 1; row >= 0 && read; --row)
                read = stillWanted() && ReadWicRow(codec, row, imagePool + size_t(row) * size_t(codec.width) * 4);
            if (read) {
                pictureWidth = picture.width = codec.width;
                pictureHeight = picture.height = codec.height;
                picture.bitsPerPixel = 32;
                return 1;
            }
        }
    }
    if (!stillWanted()) return 0;
    return DecodeWithOleLoader(widePath, picture);
}

int32_t TextureLoader::DecodeWithOleLoader(const wchar_t* widePath, Thumbnail& picture)
{
    OleRendering rendering;
    const bool rendered = RenderThroughOle(widePath, rendering);
    if (rendering.width != 0 || rendering.height != 0) {
        pictureWidth = rendering.width;
        pictureHeight = rendering.height;
    }
    if (!rendered) return 0;

    // GDI leaves blue, green, red: exchange the first and third byte of every pixel.
    uint8_t* pixel = rendering.bits;
    uint8_t* const end = pixel + size_t(rendering.width) * size_t(rendering.height) * 4;
    for (; pixel != end; pixel += 4) {
        const uint8_t blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }
    picture.width = rendering.width;
    picture.height = rendering.height;
    picture.bitsPerPixel = 32;
    StorePixels(picture, rendering.bits);
    return 1;
}

// Only the sampled pixels are read from the codec.
bool DecodeCellPicture(const char* path, int32_t cellSize, CellPicture& cell)
{
    wchar_t widePath[widePathUnits];
    if (!WidenCheckedPath(path, widePath)) return false;
    {
        // Closed before the fallback: the codec may hold the file unshared.
        WicPicture codec;
        if (OpenThroughWic(widePath, codec) &&
            SampleCell(codec.width, codec.height, cellSize,
                       [&codec](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                           return ReadWicSamples(codec, row, columns, rgbx);
                       },
                       cell))
            return true;
    }

    OleRendering rendering;
    if (!RenderThroughOle(widePath, rendering)) return false;
    return SampleCell(rendering.width, rendering.height, cellSize,
                      [&rendering](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                          ConvertOleSamples(rendering, row, columns, rgbx);
                          return true;
                      },
                      cell);
}

bool ReadFileStamp(const char* path, FileStamp& stamp)
{
    wchar_t widePath[widePathUnits];
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, widePathUnits) == 0 ||
        !GetFileAttributesExW(widePath, GetFileExInfoStandard, &data))
        return false;
    stamp.size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    stamp.writeTime = uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

// Each worker is a single-threaded apartment of its own: the picture loader and the
// codec are COM libraries.
void EnterDecodeApartment()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Below the hook thread, which must keep pumping while both processors decode.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

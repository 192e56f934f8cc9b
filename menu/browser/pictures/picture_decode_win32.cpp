// Decoding through the platform's imaging codec, and through the OLE picture loader,
// rendered by GDI into a 32-bit DIB section, whenever the codec cannot decode a file.
#include <windows.h>

#include <cstring>
#include <olectl.h>

#include <cstdio>

#include "menu/browser/pictures/bmp_header_check.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/holders_win32.h"
#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/pictures/wic_decode_win32.h"
#include "menu/display/ansi_text.h"

namespace {

// Widest path the conversion holds, the terminating zero included.
constexpr int widePathUnits = 260;

char fullPath[directoryBufferSize];

HDC CreateScreenCompatibleDc()
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    return memory;
}

// The current directory, a backslash and the name. At a drive root the directory
// already ends in a backslash and the path holds two in a row, which the platform
// accepts: it is kept that way. A path that does not fit would be cut to some other
// file's name, so it is refused.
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
    ComHolder<IPicture> loaded;
    MemoryDcHolder memory;
    BitmapHolder dib;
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
                                  reinterpret_cast<void**>(&rendering.loaded.pointer))))
        return false;

    rendering.memory.dc = CreateScreenCompatibleDc();
    if (!rendering.memory.dc) return false;

    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    if (FAILED(rendering.loaded.pointer->get_Width(&himetricWidth)) ||
        FAILED(rendering.loaded.pointer->get_Height(&himetricHeight)))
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
    if (FAILED(rendering.loaded.pointer->Render(rendering.memory.dc, 0, 0, rendering.width, rendering.height, 0,
                                                 himetricHeight, himetricWidth, -himetricHeight, nullptr)))
        return false;
    GdiFlush();  // GDI may still be drawing into the bits
    rendering.bits = static_cast<uint8_t*>(bits);
    return true;
}

// GDI leaves blue, green, red and a fourth byte: the first and third are exchanged.
void CopyOlePixel(const uint8_t* pixel, uint8_t* rgbx)
{
    rgbx[0] = pixel[2];
    rgbx[1] = pixel[1];
    rgbx[2] = pixel[0];
    rgbx[3] = pixel[3];
}

const uint8_t* OleRowStart(const OleRendering& rendering, int32_t row)
{
    return rendering.bits + size_t(row) * size_t(rendering.width) * 4;
}

// What a decode does with the picture it opened: its size as stored, the Exif
// orientation it is shown in, and two readers of its stored rows, one of whole rows
// and one of the pixels of a row at some columns only.
using PictureRowsUse = std::function<bool(int32_t width, int32_t height, int32_t orientation,
                                          const PictureRowReader& readRow, const PictureSampleReader& readSamples)>;

// The OLE loader's rendering handed to `use`, to be shown in `orientation`.
// measuredWidth and measuredHeight get the shown size as soon as the loader knows it,
// even when the picture is then refused.
bool UseOleRows(const wchar_t* widePath, int32_t orientation, const PictureRowsUse& use, int32_t& measuredWidth,
                int32_t& measuredHeight)
{
    OleRendering rendering;
    const bool rendered = RenderThroughOle(widePath, rendering);
    if (rendering.width != 0 || rendering.height != 0) {
        const PictureSize shown = ShownSize(orientation, rendering.width, rendering.height);
        measuredWidth = shown.width;
        measuredHeight = shown.height;
    }
    return rendered && use(
                           rendering.width, rendering.height, orientation,
                           [&rendering](int32_t row, uint8_t* rgbx) {
                               const uint8_t* pixel = OleRowStart(rendering, row);
                               for (int32_t x = 0; x < rendering.width; ++x, pixel += 4, rgbx += 4)
                                   CopyOlePixel(pixel, rgbx);
                               return true;
                           },
                           [&rendering](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                               const uint8_t* rowStart = OleRowStart(rendering, row);
                               for (const int32_t column : columns) {
                                   CopyOlePixel(rowStart + size_t(column) * 4, rgbx);
                                   rgbx += 4;
                               }
                               return true;
                           });
}

// Opens the file through the codec and hands it to `use`; when the codec cannot open
// it, or `use` fails on its rows, through the OLE loader instead, unless the decode is
// no longer wanted by then or the codec found the picture too large. The one order of the two loaders, for the single image
// and the grid's cells alike. The orientation is the codec's reading of the file,
// known even when its open fails, so that the OLE loader's picture turns alike.
bool UsePictureRows(const wchar_t* widePath, const PictureRowsUse& use, int32_t& measuredWidth,
                    int32_t& measuredHeight, const std::function<bool()>& stillWanted)
{
    int32_t orientation = 1;
    {
        // Closed before the fallback: the codec may hold the file unshared.
        WicPicture codec;
        const bool opened = OpenThroughWic(widePath, codec);
        orientation = codec.orientation;
        if (opened && use(
                          codec.width, codec.height, orientation,
                          [&codec](int32_t row, uint8_t* rgbx) { return ReadWicRow(codec, row, rgbx); },
                          [&codec](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                              return ReadWicSamples(codec, row, columns, rgbx);
                          }))
            return true;
        if (codec.tooLarge) return false;
    }
    return stillWanted() && UseOleRows(widePath, orientation, use, measuredWidth, measuredHeight);
}

// The single image's use of a picture: its rows into imagePool as it is shown, each
// only while the decode is still wanted.
PictureRowsUse StoreIn(TextureLoader& loader, Thumbnail& picture, const std::function<bool()>& stillWanted,
                       PicturePool pool = {})
{
    return [&loader, &picture, stillWanted, pool](int32_t width, int32_t height, int32_t orientation,
                                                   const PictureRowReader& readRow, const PictureSampleReader&) {
        return loader.StorePixels(
            width, height, orientation,
            [&](int32_t row, uint8_t* rgbx) { return stillWanted() && readRow(row, rgbx); }, picture, pool);
    };
}

}  // namespace

int32_t TextureLoader::LoadPicture(const char* name, Thumbnail& picture)
{
    const bool pathFits = FormFullPath(name);
    ClassifyPicture(name);
    if (canDecode == 1 && pathFits) return DecodePicture(fullPath, picture);
    return 0;
}

// imagePool and picture hold the picture as it is shown: a photo tagged to be turned
// is stored turned, and its size is the turned size.
int32_t TextureLoader::DecodePicture(const char* path, Thumbnail& picture, const std::function<bool()>& stillWanted,
                                     PicturePool pool)
{
    wchar_t widePath[widePathUnits];
    if (!WidenCheckedPath(path, widePath)) return 0;
    // Only a decode into imagePool measures the single image's picture.
    int32_t measuredWidth = 0, measuredHeight = 0;
    int32_t& width = pool.pixels ? measuredWidth : pictureWidth;
    int32_t& height = pool.pixels ? measuredHeight : pictureHeight;
    return UsePictureRows(widePath, StoreIn(*this, picture, stillWanted, pool), width, height, stillWanted) ? 1 : 0;
}

int32_t TextureLoader::DecodeWithOleLoader(const wchar_t* widePath, Thumbnail& picture)
{
    return UseOleRows(widePath, 1, StoreIn(*this, picture, [] { return true; }), pictureWidth, pictureHeight) ? 1 : 0;
}

namespace {

// libjpeg-turbo's decode of the file at widePath; platformDecides when it cannot be opened.
template <typename Decode>
JpegCellDecode DecodeJpegFile(const wchar_t* widePath, Decode decode)
{
    FILE* file = _wfopen(widePath, L"rb");
    if (!file) return JpegCellDecode::platformDecides;
    const JpegCellDecode decoded = decode(file);
    std::fclose(file);
    return decoded;
}

}  // namespace

// A JPEG at reduced scale through libjpeg-turbo first; none whose frame would not fit
// imagePool. Any other file, and a JPEG that it refuses or that needs its own size,
// through the codec, of which only the sampled pixels are read. The cell holds the
// samples of the picture as it is shown, turned by its orientation.
bool DecodeCellPicture(const char* path, int32_t cellSize, CellPicture& cell)
{
    wchar_t widePath[widePathUnits];
    if (!WidenCheckedPath(path, widePath)) return false;
    const JpegCellDecode scaled =
        DecodeJpegFile(widePath, [&](FILE* file) { return DecodeJpegCell(file, cellSize, cell); });
    if (scaled != JpegCellDecode::platformDecides) return scaled == JpegCellDecode::decoded;
    // A cell's decode measures nothing: pictureWidth and pictureHeight are the single image's.
    int32_t measuredWidth = 0, measuredHeight = 0;
    const auto sample = [cellSize, &cell](int32_t width, int32_t height, int32_t orientation,
                                          const PictureRowReader&, const PictureSampleReader& readSamples) {
        return SampleCell(width, height, orientation, cellSize, readSamples, cell);
    };
    return UsePictureRows(widePath, sample, measuredWidth, measuredHeight, [] { return true; });
}

JpegCellDecode DecodeReducedPicture(const char* path, int32_t canvasWidth, int32_t canvasHeight, Thumbnail& picture,
                                    PictureSize& reduced)
{
    wchar_t widePath[widePathUnits];
    if (!WidenCheckedPath(path, widePath)) return JpegCellDecode::platformDecides;
    ReducedJpeg scaled;
    const JpegCellDecode decoded = DecodeJpegFile(widePath, [&](FILE* file) {
        return DecodeJpegReduced(file, canvasWidth, canvasHeight, {pictureLoader.imagePool, imagePoolPixels}, scaled);
    });
    if (decoded != JpegCellDecode::decoded) return decoded;
    ++pictureLoader.imagePoolStores;
    picture = {scaled.shown.width, scaled.shown.height, 32, 1};
    pictureLoader.pictureWidth = scaled.shown.width;
    pictureLoader.pictureHeight = scaled.shown.height;
    reduced = scaled.reduced;
    return decoded;
}

bool ReadPictureSize(const char* path, int32_t& width, int32_t& height)
{
    wchar_t widePath[widePathUnits];
    return MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, widePathUnits) != 0 &&
           ReadWicSize(widePath, width, height);
}

void TakeIntoImagePool(const uint8_t* pixels, const Thumbnail& picture)
{
    std::memcpy(pictureLoader.imagePool, pixels, size_t(picture.width) * size_t(picture.height) * 4);
    pictureLoader.pictureWidth = picture.width;
    pictureLoader.pictureHeight = picture.height;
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
    // Below the main thread, which must keep pumping while both processors decode.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

#include "menu/browser/pictures/wic_decode_win32.h"

#include "menu/browser/pictures/texture_loader.h"

namespace {

int32_t BytesPerPixel(WicLayout layout)
{
    switch (layout) {
    case WicLayout::bgr24: return 3;
    case WicLayout::bgrx32: return 4;
    case WicLayout::gray8:
    case WicLayout::indexed8: return 1;
    }
    return 4;
}

// The formats converted here; any other goes to the OLE loader.
bool LayoutOf(const WICPixelFormatGUID& format, WicLayout& layout)
{
    if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) layout = WicLayout::bgr24;
    else if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) layout = WicLayout::bgrx32;
    else if (IsEqualGUID(format, GUID_WICPixelFormat8bppGray)) layout = WicLayout::gray8;
    else if (IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) layout = WicLayout::indexed8;
    else return false;
    return true;
}

bool ReadPalette(IWICImagingFactory* factory, WicPicture& picture)
{
    ComHolder<IWICPalette> palette;
    if (FAILED(factory->CreatePalette(&palette.pointer))) return false;
    if (FAILED(picture.frame.pointer->CopyPalette(palette.pointer))) return false;
    WICColor colours[256] = {};
    UINT count = 0;
    if (FAILED(palette.pointer->GetColors(256, colours, &count))) return false;
    for (UINT i = 0; i < count && i < 256; ++i) picture.palette[i] = colours[i] & 0xFFFFFF;
    return true;
}

}  // namespace

bool OpenThroughWic(const wchar_t* path, WicPicture& picture)
{
    ComHolder<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory.pointer))))
        return false;
    if (FAILED(factory.pointer->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                          &picture.decoder.pointer)))
        return false;
    GUID container;
    if (FAILED(picture.decoder.pointer->GetContainerFormat(&container))) return false;
    picture.fourthByte = IsEqualGUID(container, GUID_ContainerFormatJpeg) ? 255 : 0;
    if (FAILED(picture.decoder.pointer->GetFrame(0, &picture.frame.pointer))) return false;
    UINT width = 0, height = 0;
    if (FAILED(picture.frame.pointer->GetSize(&width, &height))) return false;
    if (width > UINT(INT32_MAX) || height > UINT(INT32_MAX)) return false;
    picture.width = int32_t(width);
    picture.height = int32_t(height);
    if (!FitsImagePool(picture.width, picture.height)) return false;
    WICPixelFormatGUID format;
    if (FAILED(picture.frame.pointer->GetPixelFormat(&format)) || !LayoutOf(format, picture.layout)) return false;
    if (picture.layout == WicLayout::indexed8 && !ReadPalette(factory.pointer, picture)) return false;
    return true;
}

namespace {

// `count` pixels in the native format at `in` into red, green, blue and the fourth byte.
void ConvertWicPixels(const WicPicture& picture, const uint8_t* in, int32_t count, uint8_t* rgbx)
{
    uint8_t* const end = rgbx + size_t(count) * 4;
    switch (picture.layout) {
    case WicLayout::bgr24:
    case WicLayout::bgrx32: {
        const int32_t step = BytesPerPixel(picture.layout);
        for (; rgbx != end; rgbx += 4, in += step) {
            rgbx[0] = in[2];
            rgbx[1] = in[1];
            rgbx[2] = in[0];
            rgbx[3] = picture.fourthByte;
        }
        break;
    }
    case WicLayout::gray8:
        for (; rgbx != end; rgbx += 4, ++in) {
            rgbx[0] = rgbx[1] = rgbx[2] = *in;
            rgbx[3] = picture.fourthByte;
        }
        break;
    case WicLayout::indexed8:
        for (; rgbx != end; rgbx += 4, ++in) {
            const uint32_t colour = picture.palette[*in];
            rgbx[0] = uint8_t(colour >> 16);
            rgbx[1] = uint8_t(colour >> 8);
            rgbx[2] = uint8_t(colour);
            rgbx[3] = picture.fourthByte;
        }
        break;
    }
}

}  // namespace

bool ReadWicRow(WicPicture& picture, int32_t row, uint8_t* rgbx)
{
    // Made on the first whole row read: reading samples needs none.
    if (picture.nativeRow.empty()) picture.nativeRow.resize(size_t(picture.width) * size_t(BytesPerPixel(picture.layout)));
    // The codec's rows run top-down.
    const WICRect rect = {0, picture.height - 1 - row, picture.width, 1};
    const UINT stride = UINT(picture.nativeRow.size());
    if (FAILED(picture.frame.pointer->CopyPixels(&rect, stride, stride, picture.nativeRow.data()))) return false;
    ConvertWicPixels(picture, picture.nativeRow.data(), picture.width, rgbx);
    return true;
}

bool ReadWicSamples(WicPicture& picture, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx)
{
    uint8_t native[4];
    const UINT bytes = UINT(BytesPerPixel(picture.layout));
    for (const int32_t column : columns) {
        const WICRect rect = {column, picture.height - 1 - row, 1, 1};
        if (FAILED(picture.frame.pointer->CopyPixels(&rect, bytes, bytes, native))) return false;
        ConvertWicPixels(picture, native, 1, rgbx);
        rgbx += 4;
    }
    return true;
}

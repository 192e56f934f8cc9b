#include "menu/browser/pictures/wic_decode_win32.h"

#include <propidl.h>

#include <cstdio>

#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

int32_t BytesPerPixel(WicLayout layout)
{
    switch (layout) {
    case WicLayout::bgr24: return 3;
    case WicLayout::bgrx32:
    case WicLayout::bgra32: return 4;
    case WicLayout::gray8:
    case WicLayout::indexed8: return 1;
    }
    return 4;
}

// A colour channel laid over black with its alpha, rounded to the nearest value: a
// fully transparent pixel is black, a fully opaque one keeps its colour.
uint8_t OverBlack(uint32_t channel, uint32_t alpha)
{
    return uint8_t((channel * alpha + 127) / 255);
}

// The formats converted here. withAlpha: 32-bit BGRA is one of them; for a file whose
// reference is the OLE loader's rendering it is not.
bool LayoutOf(const WICPixelFormatGUID& format, bool withAlpha, WicLayout& layout)
{
    if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) layout = WicLayout::bgr24;
    else if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) layout = WicLayout::bgrx32;
    else if (withAlpha && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) layout = WicLayout::bgra32;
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
    for (UINT i = 0; i < count && i < 256; ++i) {
        const uint32_t alpha = colours[i] >> 24;
        picture.palette[i] = uint32_t(OverBlack(colours[i] >> 16 & 0xFF, alpha)) << 16 |
                             uint32_t(OverBlack(colours[i] >> 8 & 0xFF, alpha)) << 8 | OverBlack(colours[i] & 0xFF, alpha);
    }
    return true;
}

// Every other format (16 bits a channel, grey of other depths, small palettes, CMYK)
// through the platform's converter; false for one that it refuses.
bool ConvertToBgra(IWICImagingFactory* factory, WicPicture& picture)
{
    if (FAILED(factory->CreateFormatConverter(&picture.converter.pointer))) return false;
    if (FAILED(picture.converter.pointer->Initialize(picture.frame.pointer, GUID_WICPixelFormat32bppBGRA,
                                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                                     WICBitmapPaletteTypeCustom)))
        return false;
    picture.rows = picture.converter.pointer;
    picture.layout = WicLayout::bgra32;
    return true;
}

// A JPEG's opening bytes, as many as hold its Exif orientation and its frame header;
// none for a file that is no JPEG. Read before the codec holds the file.
std::vector<uint8_t> JpegHead(const wchar_t* path)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file) return {};
    uint8_t start[2] = {};
    std::vector<uint8_t> head;
    if (std::fread(start, 1, 2, file) == 2 && IsJpegStart(start, 2)) {
        head.resize(exifOrientationHeadBytes);
        head[0] = start[0];
        head[1] = start[1];
        head.resize(2 + std::fread(head.data() + 2, 1, head.size() - 2, file));
    }
    std::fclose(file);
    return head;
}

// A TIFF's directory may lie anywhere in the file: its tag comes from the platform's
// metadata reader, in the one form the portable reader takes too, one SHORT.
int32_t TiffOrientation(IWICBitmapFrameDecode* frame)
{
    ComHolder<IWICMetadataQueryReader> metadata;
    if (FAILED(frame->GetMetadataQueryReader(&metadata.pointer))) return 1;
    PROPVARIANT value;
    PropVariantInit(&value);
    int32_t orientation = 1;
    if (SUCCEEDED(metadata.pointer->GetMetadataByName(L"/ifd/{ushort=274}", &value)) && value.vt == VT_UI2 &&
        value.uiVal >= 1 && value.uiVal <= 8)
        orientation = value.uiVal;
    PropVariantClear(&value);
    return orientation;
}

}  // namespace

namespace {

// Frame 0 of the file and its size, as the codec reads them from the headers.
bool OpenWicFrame(const wchar_t* path, ComHolder<IWICImagingFactory>& factory, WicPicture& picture)
{
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory.pointer))))
        return false;
    if (FAILED(factory.pointer->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                          &picture.decoder.pointer)))
        return false;
    if (FAILED(picture.decoder.pointer->GetContainerFormat(&picture.container))) return false;
    // Frame 0 of a file of several (GIF, TIFF, ICO), as the codec gives it.
    if (FAILED(picture.decoder.pointer->GetFrame(0, &picture.frame.pointer))) return false;
    UINT width = 0, height = 0;
    if (FAILED(picture.frame.pointer->GetSize(&width, &height))) return false;
    if (width > UINT(INT32_MAX) || height > UINT(INT32_MAX)) return false;
    picture.width = int32_t(width);
    picture.height = int32_t(height);
    return true;
}

}  // namespace

// A JPEG's from its frame header: Wine's codec decodes the whole picture as it opens
// the frame.
bool ReadWicSize(const wchar_t* path, int32_t& width, int32_t& height)
{
    const std::vector<uint8_t> head = JpegHead(path);
    if (ReadJpegFrameSize(head.data(), head.size(), width, height)) return true;
    ComHolder<IWICImagingFactory> factory;
    WicPicture picture;
    if (!OpenWicFrame(path, factory, picture)) return false;
    width = picture.width;
    height = picture.height;
    return true;
}

bool OpenThroughWic(const wchar_t* path, WicPicture& picture)
{
    // The platform's metadata reader does not answer for JPEG under Wine: the portable
    // reader reads the file's opening bytes. A JPEG too large is refused from them,
    // before Wine's codec decodes all of it to open its frame.
    const std::vector<uint8_t> head = JpegHead(path);
    if (!head.empty()) picture.orientation = ReadExifOrientation(head.data(), head.size());
    int32_t width = 0, height = 0;
    if (ReadJpegFrameSize(head.data(), head.size(), width, height) && !FitsImagePool(width, height)) {
        picture.tooLarge = true;
        return false;
    }
    ComHolder<IWICImagingFactory> factory;
    if (!OpenWicFrame(path, factory, picture)) return false;
    picture.fourthByte = IsEqualGUID(picture.container, GUID_ContainerFormatJpeg) ? 255 : 0;
    picture.rows = picture.frame.pointer;
    if (IsEqualGUID(picture.container, GUID_ContainerFormatTiff))
        picture.orientation = TiffOrientation(picture.frame.pointer);
    if (!FitsImagePool(picture.width, picture.height)) {
        picture.tooLarge = true;
        return false;
    }
    WICPixelFormatGUID format;
    if (FAILED(picture.frame.pointer->GetPixelFormat(&format))) return false;
    // The OLE loader decodes every JPEG and BMP file, and its pixels are the reference
    // for them: those go to the codec only in a format that it gives alike.
    const bool oleDecides = IsEqualGUID(picture.container, GUID_ContainerFormatJpeg) ||
                            IsEqualGUID(picture.container, GUID_ContainerFormatBmp);
    if (!LayoutOf(format, !oleDecides, picture.layout) && (oleDecides || !ConvertToBgra(factory.pointer, picture)))
        return false;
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
    case WicLayout::bgra32:
        for (; rgbx != end; rgbx += 4, in += 4) {
            rgbx[0] = OverBlack(in[2], in[3]);
            rgbx[1] = OverBlack(in[1], in[3]);
            rgbx[2] = OverBlack(in[0], in[3]);
            rgbx[3] = picture.fourthByte;
        }
        break;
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
    if (FAILED(picture.rows->CopyPixels(&rect, stride, stride, picture.nativeRow.data()))) return false;
    ConvertWicPixels(picture, picture.nativeRow.data(), picture.width, rgbx);
    return true;
}

bool ReadWicSamples(WicPicture& picture, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx)
{
    uint8_t native[4];
    const UINT bytes = UINT(BytesPerPixel(picture.layout));
    for (const int32_t column : columns) {
        const WICRect rect = {column, picture.height - 1 - row, 1, 1};
        if (FAILED(picture.rows->CopyPixels(&rect, bytes, bytes, native))) return false;
        ConvertWicPixels(picture, native, 1, rgbx);
        rgbx += 4;
    }
    return true;
}

// Decoding through the platform's imaging codec (WIC): frame 0 of a file, read row
// by row and converted here, exactly, into red, green, blue and a fourth byte, as the
// OLE picture loader's rendering gives them: the fourth byte is 255 for a JPEG file
// and 0 for any other. The common formats are read in their native layout; every
// other that the platform's format converter takes goes through it to 32-bit BGRA.
// Transparent pixels are laid over black, the canvas's background.
#pragma once
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "menu/browser/pictures/holders_win32.h"

enum class WicLayout { bgr24, bgrx32, bgra32, gray8, indexed8 };

struct WicPicture {
    ComHolder<IWICBitmapDecoder> decoder;
    ComHolder<IWICBitmapFrameDecode> frame;
    ComHolder<IWICFormatConverter> converter;  // only for a format read no other way
    IWICBitmapSource* rows = nullptr;           // the frame, or the converter over it
    GUID container = {};
    int32_t width = 0;
    int32_t height = 0;
    WicLayout layout = WicLayout::bgr24;
    uint8_t fourthByte = 0;
    // The Exif orientation, 1 to 8: a JPEG's read from the file's opening bytes, a
    // TIFF's from the platform's metadata reader; 1 for any other file, and whenever
    // the tag is missing, unreadable or out of range. Known even when the open fails
    // for another reason, so that the OLE loader's picture turns alike.
    int32_t orientation = 1;
    // Refused for its size alone: the OLE loader's picture would be no smaller.
    bool tooLarge = false;
    uint32_t palette[256] = {};  // indexed8: red, green, blue as 0xRRGGBB, laid over black
    std::vector<uint8_t> nativeRow;  // a whole row, made by the first ReadWicRow
};

// Opens frame 0 of the file; false when the codec cannot decode it, when neither this
// file nor the platform's converter converts its format, or when it would not fit
// imagePool (tooLarge). A JPEG or BMP in a format not read natively is refused as well: the OLE
// loader decodes every one of those, and its pixels are the reference for them.
bool OpenThroughWic(const wchar_t* path, WicPicture& picture);
// The size of frame 0 from the file's headers, nothing decoded; false when neither the
// JPEG frame header nor the codec tells it.
bool ReadWicSize(const wchar_t* path, int32_t& width, int32_t& height);

// Row `row` (0 the bottom row) as red, green, blue and the fourth byte; false when
// the codec fails.
bool ReadWicRow(WicPicture& picture, int32_t row, uint8_t* rgbx);
// The pixels of row `row` at `columns`, one after the other, likewise; each read on
// its own, so that no row of the picture's width is needed.
bool ReadWicSamples(WicPicture& picture, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx);

// Decoding through the platform's imaging codec (WIC): frame 0 of a file, read row
// by row in its native pixel format and converted here, exactly, into red, green,
// blue and a fourth byte, as the OLE picture loader's rendering gives them: the
// fourth byte is 255 for a JPEG file and 0 for a BMP file.
#pragma once
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "menu/browser/pictures/holders_win32.h"

enum class WicLayout { bgr24, bgrx32, gray8, indexed8 };

struct WicPicture {
    ComHolder<IWICBitmapDecoder> decoder;
    ComHolder<IWICBitmapFrameDecode> frame;
    int32_t width = 0;
    int32_t height = 0;
    WicLayout layout = WicLayout::bgr24;
    uint8_t fourthByte = 0;
    uint32_t palette[256] = {};  // indexed8: red, green, blue as 0xRRGGBB
    std::vector<uint8_t> nativeRow;  // a whole row, made by the first ReadWicRow
};

// Opens frame 0 of the file; false when the codec cannot decode it, when its native
// format is one that this file does not convert, or when it would not fit imagePool.
bool OpenThroughWic(const wchar_t* path, WicPicture& picture);

// Row `row` (0 the bottom row) as red, green, blue and the fourth byte; false when
// the codec fails.
bool ReadWicRow(WicPicture& picture, int32_t row, uint8_t* rgbx);
// The pixels of row `row` at `columns`, one after the other, likewise; each read on
// its own, so that no row of the picture's width is needed.
bool ReadWicSamples(WicPicture& picture, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx);
